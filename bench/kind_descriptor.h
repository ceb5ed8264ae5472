// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/category.h"
#include "bench/page_controls.h"
#include "bench/test_kind.h"
#include "platform/threads/thread_start.h"

// One rate a test measures, in the order the score files hold its rates.
struct RateDescriptor {
    int slot = 0;                  // its place in the kind's count array (index 0 is unused)
    const char* unit = "";         // spelled out: the JSON and the database listing's JSON
    const char* metricsName = "";  // the OpenMetrics "rate" label
    const char* metricsUnit = "";  // the OpenMetrics "unit" label
    const char* lineUnit = "";     // after the figure in the database listing's text
    unsigned lineShift = 0;        // the result line and listing show rate >> this (10: KB/s)
};

// What the first line of a kind's result list describes.
enum class DeviceLine { Processor, Display, Partition };

// What the status line shows with its text at a start.
enum class StatusFigure { None, Threads, Partition };

// Everything that is particular to one test kind. The window adds what only
// it needs (its controls, its pictures' files) in a table of its own.
struct KindDescriptor {
    TestKind kind = TestKind::None;
    const char* cliName = "";  // "cpu": the command line's word, the contributed records' folder
    Category category;         // names and files of the kind's scores and database

    std::vector<RateDescriptor> rates;  // in file order
    const char* resultLine = "";        // printf format: the score, then each rate in file order
    std::uint32_t (*score)(const std::uint32_t* rates) = nullptr;  // rates in file order
    // The same formula untruncated, over rates that are not whole cycles; the
    // tests that count cycles only (null for the others).
    double (*preciseScore)(const double* rates) = nullptr;

    // The run.
    std::uint32_t* counts = nullptr;            // the count array: index 0, then the rates' slots
    std::vector<platform::ThreadProc> workers;  // started in order with indices 1, 2
    int phaseDivisor = 0;        // TIMER_PHASE every seconds*1000/divisor ms; 0: none
    bool drawsInWindow = false;  // needs a display and the 2D test window
    bool usesPartition = false;  // runs on the partition chosen in the settings
    bool runsInCopies = false;   // kelvo-cli --copies and --scaling apply
    bool processorTest = false;  // the processor's limits (quota, affinity) are read around it
    std::int32_t* lineCounter = nullptr;  // result lines added since the page opened

    // The page.
    PageButton ownButton = PageButton::Change;
    PagePicture idlePicture = PagePicture::Running;
    std::array<PageButton, 4> otherButtons{};  // disabled at a start, enabled at the end, in order
    const char* statusText = "";               // printf format of the status at a start
    StatusFigure statusFigure = StatusFigure::None;
    PageList descriptionList = PageList::Settings;  // line 0 of it describes the device
    PageList resultList = PageList::Settings;
    DeviceLine deviceLine = DeviceLine::Processor;  // the result list's first line
    const char* cancelMessage = "";
    const char* completionMessage = "";

    // Elements of the count array zeroed at a start and at the end.
    int CountSlots() const { return 1 + static_cast<int>(rates.size()); }
};

// CPU, FPU, 2D card, hard disk: the page's order, and the order 'kelvo-cli all' runs them in.
const std::array<KindDescriptor, 4>& KindDescriptors();
// Throws std::out_of_range for TestKind::None and any code that names no test.
const KindDescriptor& DescriptorOf(TestKind kind);
// Null for TestKind::None and any code that names no test.
const KindDescriptor* FindDescriptor(TestKind kind);
// Whether the kind is a test with the flag set: IsKind(kind, &KindDescriptor::usesPartition).
bool IsKind(TestKind kind, bool KindDescriptor::*flag);

// The tests' short names, "cpu", "fpu", "2d" and "hdd".
const char* TestName(TestKind kind);
// The test a short name stands for, if any.
std::optional<TestKind> FindTest(const std::string& name);
