// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/commands/run_all.h"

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

const AllTestsWriter& AllTestsTextWriter();
const AllTestsWriter& AllTestsJsonWriter();
