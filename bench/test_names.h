// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "bench/test_kind.h"

// The tests' short names, "cpu", "fpu", "2d" and "hdd": the command line's
// words for them and the folders of the contributed records.
const char* TestName(TestKind kind);

// The test a short name stands for, if any.
std::optional<TestKind> FindTest(const std::string& name);
