// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/test_names.h"

namespace {

// Translates between test kinds and their short names through one table that both lookups search
// from the top, so a new row serves both directions. A kind without a row, such as None, gives an
// empty string, and an unmatched name gives no kind. Names are compared exactly, so "CPU" is not
// found.
struct TestNameEntry {
    const char* name;
    TestKind kind;
};

constexpr TestNameEntry kTestNames[] = {{"cpu", TestKind::Cpu},
                                        {"fpu", TestKind::Fpu},
                                        {"2d", TestKind::Card2D},
                                        {"hdd", TestKind::Hdd}};

}  // namespace

const char* TestName(TestKind kind) {
    for (const TestNameEntry& entry : kTestNames)
        if (entry.kind == kind) return entry.name;
    return "";
}

std::optional<TestKind> FindTest(const std::string& name) {
    for (const TestNameEntry& entry : kTestNames)
        if (name == entry.name) return entry.kind;
    return std::nullopt;
}
