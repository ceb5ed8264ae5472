// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/report/run_report.h"

// Finished runs, one for each test of a call, as OpenMetrics text for node
// exporter's textfile collector: each run's score, each rate with its unit,
// its notes, its run length and its start time. The metric and label names are
// stable, so that dashboards and alerts can rely on them; samples carry no
// timestamp, which the collector would refuse.
std::string OpenMetricsText(const std::vector<RunReport>& reports);

// Puts the text in the place of the file, all at once, so that a collector
// reading at any moment sees the old file or the new one whole. Answers an
// empty text when it did, else why not.
std::string WriteOpenMetricsFile(const std::string& path, const std::string& text);
