// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/slower_gate.h"

std::vector<std::string> SlowerThanAllowed(const CompareReport& report, double percent) {
    std::vector<std::string> slower;
    for (const TestComparison& test : report.tests)
        if (test.verdict == Verdict::Slower && test.percent.high < -percent)
            slower.push_back(test.test);
    return slower;
}
