// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/categories.h"

#include "platform/translation.h"

namespace {

// Keeps one constant table and three ways into it: the whole table, a row by test kind and a row
// by name. The table has static storage, so the references and pointers handed out stay valid
// while the program runs, and two rows can be told apart by address. Rows must stand in the order
// of the TestKind values from Cpu on, because CategoryOf turns a kind into an index.
const std::array<Category, 4> kCategories = {{
    {TestKind::Cpu, "CPU", "ThisCPU.tmp", "CPU benchmark score:", "CPUDatabase.kvr",
     "[Kelvo Benchmark CPU results file, ", "CPU benchmark score:", "ThisCPU", 2, N_("This CPU"),
     N_("Other CPU..."), 1000000, 10},
    {TestKind::Fpu, "FPU", "ThisFPU.tmp", "FPU benchmark score:", "FPUDatabase.kvr",
     "[Kelvo Benchmark FPU results file, ", "FPU benchmark score:", "ThisFPU", 2, N_("This FPU"),
     N_("Other FPU..."), 1000000, 10},
    {TestKind::Card2D, "2D Card", "This2DCard.tmp", "2DCard benchmark score:", "2DCardDatabase.kvr",
     "[Kelvo Benchmark 2D Card results file, ", "2D Card benchmark score:", "This2DCard", 3,
     N_("This 2D Card"), N_("Other 2D Card..."), 100000000, 1000},
    {TestKind::Hdd, "Hard Disk", "ThisHDD.tmp", "HDD benchmark score:", "HDDDatabase.kvr",
     "[Kelvo Benchmark Hard Disk results file, ", "Hard Disk benchmark score:", "ThisHDD", 2,
     N_("This Hard Disk"), N_("Other Hard Disk..."), 150000000, 100},
}};

}  // namespace

const std::array<Category, 4>& Categories() { return kCategories; }

const Category& CategoryOf(TestKind kind) {
    // There is no range check, so the kind must lie within Cpu..Hdd; Cpu gives row 0.
    return kCategories[static_cast<int>(kind) - static_cast<int>(TestKind::Cpu)];
}

const Category* FindCategory(const std::string& name) {
    for (const Category& c : kCategories)
        if (name == c.name) return &c;
    return nullptr;
}
