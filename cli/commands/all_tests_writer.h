// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/commands/run_all.h"

// Why `all` skips the 2D test where no display can be opened.
inline constexpr char kNoDisplaySkipReason[] = "no graphical display can be opened";

// How `all` frames the reports of its tests, chosen once for the call.
class AllTestsWriter {
public:
    virtual ~AllTestsWriter() = default;
    // What stands between one test's report and the next.
    virtual std::string Between() const = 0;
    // In place of a test that cannot run here (the 2D test without a display).
    virtual std::string Skipped(TestKind test) const = 0;
    // In place of a test that failed; its reason went to standard error.
    virtual std::string Failed(TestKind test) const = 0;
    // After the last test.
    virtual std::string Closing(const std::vector<AllTestsRow>& rows) const = 0;
};
