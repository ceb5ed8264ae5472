// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/compare_command.h"

#include <iostream>

#include "cli/compare/compare_program.h"
#include "cli/console/standard_output.h"
#include "cli/options/cli_messages.h"
#include "cli/report/utf8_text.h"
#include "platform/files/replace_file.h"

// Turns the parsed options into one comparison and answers its exit status. A picture path that
// cannot be replaced ends the call with kExitFailed before RunCompare is reached.
int RunCompareCommand(const CliOptions& options, const CompareWriter& writer) {
    if (options.plotFile) {
        const std::string problem =
            platform::ReplaceProblem(*options.plotFile, platform::LinkRule::OwnOnly);
        if (!problem.empty()) {
            PrintError("cannot write the picture " + PrintableText(*options.plotFile) + ": " +
                       problem);
            return kExitFailed;
        }
    }
    CompareOptions compare;
    // at() throws std::out_of_range when a file is missing, so the options must already hold two,
    // the base first.
    compare.basePath = options.compareFiles.at(0);
    compare.newPath = options.compareFiles.at(1);
    compare.plotPath = options.plotFile;
    compare.failIfSlowerPercent = options.failIfSlowerPercent;
    return RunCompare(compare, writer, StandardOutputStream(), std::cerr);
}
