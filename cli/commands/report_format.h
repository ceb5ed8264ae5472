// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/commands/all_tests_writer.h"
#include "cli/commands/listing_writer.h"
#include "cli/compare/compare_program.h"
#include "cli/copies/copies_writer.h"
#include "cli/options/cli_options.h"
#include "cli/run/series_writer.h"

// The writer of each report's shape in the one format the call asks for:
// chosen once from the options, so that no caller asks again.
struct ReportFormat {
    const SeriesWriter& series;
    const CopiesWriter& copies;
    const AllTestsWriter& all;
    const ListingWriter& listing;
    CompareWriter compare;
};

ReportFormat ReportFormatOf(const CliOptions& options);
