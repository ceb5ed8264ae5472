// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/report_writer.h"

// Answers one of two shared writers by the json option, creating nothing.
const ReportWriter& ReportWriterOf(const CliOptions& options) {
    return options.json ? JsonReports() : TextReports();
}
