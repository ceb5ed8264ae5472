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
    const std::optional<RunFile> base = Read(options.basePath, err);
    const std::optional<RunFile> next = Read(options.newPath, err);
    if (!base || !next) return kExitFailed;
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
    const std::vector<std::string> unjudged = UnjudgedTests(report);
    if (!slower.empty())
        err << "kelvo-cli: NEW is slower than BASE by more than "
            << PercentText(*options.failIfSlowerPercent) << " % in: " << TestList(slower) << "\n";
    // The gate fails closed: a test it cannot judge is no pass.
    for (const std::string& why : unjudged)
        err << "kelvo-cli: --fail-if-slower cannot judge " << why << "\n";
    if (!slower.empty()) return kExitRegression;
    return unjudged.empty() ? kExitDone : kExitFailed;
}
