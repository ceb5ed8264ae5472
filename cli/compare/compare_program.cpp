// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/compare_program.h"

#include "cli/compare/compare_plot.h"
#include "cli/compare/compare_report.h"
#include "cli/compare/slower_gate.h"
#include "cli/options/cli_messages.h"
#include "cli/report/picture_file.h"
#include "cli/report/utf8_text.h"

namespace {

std::optional<RunFile> Read(const std::string& path, std::ostream& err) {
    std::string error;
    std::optional<RunFile> file = ReadRunFile(path, error);
    if (!file)
        err << "kelvo-cli: cannot compare " << PrintableText(path) << ": " << PrintableText(error)
            << "\n";
    return file;
}

std::string TestList(const std::vector<std::string>& tests) {
    std::string list;
    for (const std::string& test : tests) list += (list.empty() ? "" : ", ") + PrintableText(test);
    return list;
}

}  // namespace

int RunCompare(const CompareOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<RunFile> base = Read(options.basePath, err);
    std::optional<RunFile> next = Read(options.newPath, err);
    if (!base || !next) return kExitFailed;
    UsePreciseScores(*base, *next);
    const CompareReport report = BuildComparison(*base, *next, options.basePath, options.newPath);
    // The picture first: the report is printed either way, and a picture
    // that cannot be written still fails the call.
    const std::string plotError =
        options.plotPath ? WritePicture(*options.plotPath, CompareSvg(report)) : std::string();
    out << options.write(report);
    out.flush();
    if (!plotError.empty()) {
        err << "kelvo-cli: " << plotError << "\n";
        return kExitFailed;
    }
    if (!options.failIfSlowerPercent) return kExitDone;
    const std::vector<std::string> slower = SlowerThanAllowed(report, *options.failIfSlowerPercent);
    if (slower.empty()) return kExitDone;
    err << "kelvo-cli: NEW is slower than BASE by more than "
        << PercentText(*options.failIfSlowerPercent) << " % in: " << TestList(slower) << "\n";
    return kExitRegression;
}
