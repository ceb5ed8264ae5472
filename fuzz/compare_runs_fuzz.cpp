// SPDX-License-Identifier: GPL-3.0-or-later
// ParseRunFile on any bytes, and the comparison of what it read with itself:
// every figure the report gives must be a number, and the writers must not
// fail on any text the file held.
#include <cmath>
#include <cstdlib>
#include <string>

#include "cli/compare/compare_json.h"
#include "cli/compare/compare_plot.h"
#include "cli/compare/compare_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<RunFile> file =
        ParseRunFile(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!file) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const CompareReport report = BuildComparison(*file, *file, "base", "new");
    for (const TestComparison& test : report.tests)
        if (test.verdict != Verdict::TooFewRuns && test.verdict != Verdict::NoBaseline &&
            !(std::isfinite(test.percent.low) && std::isfinite(test.percent.high)))
            std::abort();
    CompareText(report);
    CompareJson(report);
    CompareSvg(report);
    return 0;
}
