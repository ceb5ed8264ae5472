// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/page_view.h"
#include "bench/test_kind.h"
#include "platform/thread_start.h"

// Everything that differs between the four tests, in one table: the page's
// start, cancel and end of a run, the scoring and the score files read it.
struct TestKindInfo {
    TestKind kind;
    PageButton ownButton;
    PagePicture idlePicture;
    std::array<PageButton, 4> otherButtons;  // disabled at a start, enabled at the end, in order
    const char* statusText;                  // printf format of the status at a start
    std::uint32_t* counts;                   // the kind's count array
    int countSlots;                          // elements zeroed at a start and at the end
    int phaseDivisor;                        // TIMER_PHASE every seconds*1000/divisor ms; 0: none
    bool usesTestWindow;
    std::vector<platform::ThreadProc> workers;  // started in order with indices 1, 2
    const char* cancelMessage;
    PageList descriptionList;  // line 0 of it is the description of the device
    PageList resultList;
    std::int32_t* lineCounter;
    const char* completionMessage;
};

const std::array<TestKindInfo, 4>& TestKinds();
// Throws std::out_of_range for TestKind::None and any code that names no test.
const TestKindInfo& TestKindOf(TestKind kind);

// The status text at the start of a run, formatted with its 2 threads or its partition letter.
std::string StartStatusText(const TestKindInfo& info, char partition);
