// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/report_format.h"

#include "cli/compare/compare_json.h"

// Picks all five writers by the one json option, so a call's reports cannot mix formats. The
// values must follow the order of ReportFormat's fields.
ReportFormat ReportFormatOf(const CliOptions& options) {
    if (options.json)
        return {SeriesJsonWriter(), CopiesJsonWriter(), AllTestsJsonWriter(), ListingJsonWriter(),
                CompareJson};
    return {SeriesTextWriter(), CopiesTextWriter(), AllTestsTextWriter(), ListingTextWriter(),
            CompareText};
}
