// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/run/run_series.h"

// Finished series, one for each test of a call, as OpenMetrics text for node
// exporter's textfile collector: each median run's score, each rate with its
// unit, its notes, its run length and its start time, and the series' interval
// when it has one. The metric and label names are
// stable, so that dashboards and alerts can rely on them; samples carry no
// timestamp, which the collector would refuse.
std::string OpenMetricsText(const std::vector<RunSeries>& tests);

// Puts the text in the place of the file, all at once, so that a collector
// reading at any moment sees the old file or the new one whole. Answers an
// empty text when it did, else why not.
std::string WriteOpenMetricsFile(const std::string& path, const std::string& text);
