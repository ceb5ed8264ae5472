// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/test_kinds.h"

#include <cstdio>
#include <stdexcept>

#include "bench/run_state.h"
#include "platform/translation.h"
#include "workers/worker_procs.h"

namespace {

using B = PageButton;

// The rows must stay in the order of the TestKind codes, because TestKindOf finds a row by its
// code and not by comparing kinds. A row points at the shared count array and line counter, so
// readers of the table see and change the live values.
const std::array<TestKindInfo, 4>& Table() {
    // Built on the first call and kept until the program ends, so references handed out by
    // TestKinds and TestKindOf stay valid.
    static const std::array<TestKindInfo, 4> table = {{
        {TestKind::Cpu,
         B::Cpu,
         PagePicture::Cpu,
         {B::Change, B::Fpu, B::Card2D, B::Hdd},
         N_("Running CPU tests, %i threads..."),
         g_cpuCounts,
         3,
         0,
         false,
         {CpuMatrixProc, CpuListSortProc},
         N_("CPU test was cancelled."),
         PageList::Cpu,
         PageList::Cpu,
         &g_cpuRuns,
         N_("CPU test completed successfully.")},
        {TestKind::Fpu,
         B::Fpu,
         PagePicture::Fpu,
         {B::Change, B::Cpu, B::Card2D, B::Hdd},
         N_("Running FPU tests, %i threads..."),
         g_fpuCounts,
         3,
         0,
         false,
         {FpuMatrixProc, FpuListSortProc},
         N_("FPU test was cancelled."),
         PageList::Cpu,
         PageList::Fpu,
         &g_fpuRuns,
         N_("FPU test completed successfully.")},
        {TestKind::Card2D,
         B::Card2D,
         PagePicture::Card2D,
         {B::Change, B::Cpu, B::Hdd, B::Fpu},
         N_("Running 2D tests..."),
         g_2dCounts,
         4,
         3,
         true,
         {Test2DProc},
         N_("2D test was cancelled."),
         PageList::Card2D,
         PageList::Card2D,
         &g_2dRuns,
         N_("2D test completed successfully.")},
        {TestKind::Hdd,
         B::Hdd,
         PagePicture::Hdd,
         {B::Change, B::Cpu, B::Card2D, B::Fpu},
         N_("Running HDD tests on partition %c:..."),
         g_hddCounts,
         3,
         2,
         false,
         {HddTestProc},
         N_("HDD test was cancelled."),
         PageList::Hdd,
         PageList::Hdd,
         &g_hddRuns,
         N_("HDD test completed successfully.")},
    }};
    return table;
}

}  // namespace

const std::array<TestKindInfo, 4>& TestKinds() { return Table(); }

const TestKindInfo& TestKindOf(TestKind kind) {
    // The codes start at 1 and the rows at 0: Cpu (1) gives row 0 and Hdd (4) gives row 3. The
    // subtraction is done in int, so None gives -1 and is caught below instead of wrapping round.
    const int index = static_cast<int>(kind) - static_cast<int>(TestKind::Cpu);
    if (index < 0 || index >= static_cast<int>(Table().size()))
        throw std::out_of_range("TestKindOf: no test of kind " +
                                std::to_string(static_cast<int>(kind)));
    return Table()[static_cast<std::size_t>(index)];
}

// The table keeps the untranslated text, and the translation is looked up here at each call. A
// translated format must keep the conversion of its original, %i or %c, since the arguments below
// are chosen by kind alone.
std::string StartStatusText(const TestKindInfo& info, char partition) {
    const std::string format = platform::Translated(info.statusText);
    // Longer texts are cut to 63 characters, as snprintf always ends the text within the buffer.
    char text[64];
    switch (info.kind) {
        case TestKind::Cpu:
        case TestKind::Fpu:
            std::snprintf(text, sizeof text, format.c_str(), 2);
            break;
        case TestKind::Hdd:
            std::snprintf(text, sizeof text, format.c_str(), partition);
            break;
        default:
            // This text takes no argument, so it is printed through "%s"; a percent sign in a
            // translation then stays an ordinary character.
            std::snprintf(text, sizeof text, "%s", format.c_str());
    }
    return text;
}
