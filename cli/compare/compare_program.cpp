// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/compare_program.h"

#include "cli/compare/compare_plot.h"
#include "cli/compare/compare_report.h"
#include "cli/compare/slower_gate.h"
#include "cli/options/exit_status.h"
#include "cli/report/picture_file.h"
#include "cli/report/utf8_text.h"

namespace {

// Carries out the compare command from reading the two run files to the exit status. Read reports
// a file that cannot be read and also hands back the file's identity, which PictureOverInput later
// checks against the picture's target. That check has to come before the picture is written, as
// writing could destroy an input. The report goes to `out` and every complaint to `err`, and the
// gate is consulted last, on the same report that was printed.
std::optional<RunFile> Read(const std::string& path, platform::FileIdentity& source,
                            std::ostream& err) {
    std::string error;
    std::optional<RunFile> file = ReadRunFile(path, error, &source);
    if (!file)
        err << "kelvo-cli: cannot compare " << PrintableText(path) << ": " << PrintableText(error)
            << "\n";
    return file;
}

// The picture may not replace what the comparison reads, whatever name,
// link or hard link leads the two to one file.
std::string PictureOverInput(const CompareOptions& options, const platform::FileIdentity& base,
                             const platform::FileIdentity& next) {
    const std::optional<platform::FileIdentity> target =
        platform::IdentityReached(*options.plotPath);
    // A target without an identity cannot be matched to an input. The empty string means no
    // refusal.
    if (!target) return {};
    const auto is = [&target](const platform::FileIdentity& file) {
        return file.SameInode(*target);
    };
    if (!is(base) && !is(next)) return {};
    // When BASE and NEW are one and the same file, the message names BASE.
    const std::string input =
        is(base) ? "the BASE file " + options.basePath : "the NEW file " + options.newPath;
    return "cannot write the picture " + *options.plotPath + ": it is " + input +
           ", which the comparison reads";
}

std::string TestList(const std::vector<std::string>& tests) {
    std::string list;
    for (const std::string& test : tests) list += (list.empty() ? "" : ", ") + PrintableText(test);
    return list;
}

}  // namespace

int RunCompare(const CompareOptions& options, const CompareWriter& writer, std::ostream& out,
               std::ostream& err) {
    platform::FileIdentity baseSource;
    platform::FileIdentity newSource;
    // Both files are read before either result is tested, so one call reports both failures.
    std::optional<RunFile> base = Read(options.basePath, baseSource, err);
    std::optional<RunFile> next = Read(options.newPath, newSource, err);
    if (!base || !next) return kExitFailed;
    // Takes both files by reference and must run before BuildComparison, which computes medians
    // and ranks from the scores it finds.
    UsePreciseScores(*base, *next);
    if (options.plotPath) {
        const std::string refusal = PictureOverInput(options, baseSource, newSource);
        if (!refusal.empty()) {
            err << "kelvo-cli: " << PrintableText(refusal) << "\n";
            return kExitFailed;
        }
    }
    const CompareReport report = BuildComparison(*base, *next, options.basePath, options.newPath);
    // The picture first: the report is printed either way, and a picture
    // that cannot be written still fails the call.
    const std::string plotError =
        options.plotPath ? WritePicture(*options.plotPath, CompareSvg(report)) : std::string();
    out << writer.Compared(report);
    // Pushes the report out before any line goes to `err`, so the two keep their order on a shared
    // terminal.
    out.flush();
    // A failed picture ends the call here, before the gate: the status is then kExitFailed even if
    // NEW is slower.
    if (!plotError.empty()) {
        err << "kelvo-cli: " << PrintableText(plotError) << "\n";
        return kExitFailed;
    }
    // Without the option a slower NEW is only reported and the status stays kExitDone.
    if (!options.failIfSlowerPercent) return kExitDone;
    const std::vector<std::string> slower = SlowerThanAllowed(report, *options.failIfSlowerPercent);
    const std::vector<std::string> unjudged = UnjudgedTests(report);
    if (!slower.empty())
        err << "kelvo-cli: NEW is slower than BASE by more than "
            << PercentText(*options.failIfSlowerPercent) << " % in: " << TestList(slower) << "\n";
    // The gate fails closed: a test it cannot judge is no pass.
    for (const std::string& why : unjudged)
        err << "kelvo-cli: --fail-if-slower cannot judge " << why << "\n";
    // A shown regression outranks a test that cannot be judged: with one of each, both are printed
    // and the status is kExitRegression.
    if (!slower.empty()) return kExitRegression;
    return unjudged.empty() ? kExitDone : kExitFailed;
}
