// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/commands/all_tests_writer.h"
#include "cli/commands/listing_writer.h"
#include "cli/compare/compare_program.h"
#include "cli/copies/copies_writer.h"
#include "cli/options/cli_options.h"
#include "cli/run/series_writer.h"

// One format's writer of every report's shape: each command sees only the
// part it reports by, and a new format is one class that writes them all.
class ReportWriter : public SeriesWriter,
                     public CopiesWriter,
                     public AllTestsWriter,
                     public ListingWriter,
                     public CompareWriter {};

const ReportWriter& TextReports();
const ReportWriter& JsonReports();

// The format the call asks for, chosen once, so that no caller asks again.
const ReportWriter& ReportWriterOf(const CliOptions& options);
