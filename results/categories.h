// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>

#include "bench/category.h"
#include "bench/test_kind.h"

// The test kinds' categories, as their descriptors hold them.

// CPU, FPU, 2D card, hard disk: the descriptors' order.
const std::array<std::reference_wrapper<const Category>, 4>& Categories();

// The category of a test kind (Cpu..Hdd).
const Category& CategoryOf(TestKind kind);

// Exact, case-sensitive lookup by name; null when no category has it.
const Category* FindCategory(const std::string& name);
