// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/kind_descriptor.h"

#include <stdexcept>

#include "bench/run_state.h"
#include "platform/text/translation.h"
#include "workers/worker_procs.h"

namespace {

using B = PageButton;
using U = std::uint64_t;

// Uses the spelled-out unit for the listing as well and leaves the shift at 0, so the listing
// shows the rate as measured. Hdd replaces both afterwards.
RateDescriptor Rate(int slot, const char* unit, const char* metricsName, const char* metricsUnit) {
    RateDescriptor rate;
    rate.slot = slot;
    rate.unit = unit;
    rate.metricsName = metricsName;
    rate.metricsUnit = metricsUnit;
    rate.lineUnit = unit;
    return rate;
}

// The processor tests count matrix products and list sorts per minute.
std::vector<RateDescriptor> ProcessorRates() {
    return {Rate(1, "matrix multiplications per minute", "matrix multiplications", "per minute"),
            Rate(2, "list sorts per minute", "list sorts", "per minute")};
}

// Like the other three builders, starts from the header's defaults and sets only what differs. A
// field not named here keeps its default: phaseDivisor stays 0, so this test has no phase timer.
KindDescriptor Cpu() {
    KindDescriptor d;
    d.kind = TestKind::Cpu;
    d.cliName = "cpu";
    d.category.name = "CPU";
    d.category.currentScoreFile = "ThisCPU.tmp";
    d.category.currentCategoryLine = "CPU benchmark score:";
    d.category.databaseFile = "CPUDatabase.kvr";
    d.category.resultsBanner = "[Kelvo Benchmark CPU results file, ";
    d.category.resultsCategoryLine = "CPU benchmark score:";
    d.category.defaultResultsName = "ThisCPU";
    // N_ only marks a text for the catalogs and leaves it in English, so it has to be translated
    // where it is shown. The score file lines above are unmarked and thus the same in every
    // language.
    d.category.thisLabel = N_("This CPU");
    d.category.otherLabel = N_("Other CPU...");
    d.category.scoreCeiling = 1000000;
    d.category.barDivisor = 10;
    d.rates = ProcessorRates();
    d.resultLine = N_("Result: %1$u (%2$u matrix mult, %3$u list sort).");
    // Matrix products weigh twice as much as list sorts. The sum is made in 64 bits because
    // doubling a large rate could overflow 32. Rates of 300 and 150 give (600 + 150) / 3 = 250.
    d.score = [](const std::uint32_t* r) { return std::uint32_t((2 * U{r[0]} + r[1]) / 3); };
    // Keeps the fraction that score drops: rates of 100 and 101 give 100.33 here and 100 there. A
    // change to one formula must be made in both.
    d.preciseScore = [](const double* r) { return (2 * r[0] + r[1]) / 3; };
    // Points at the shared array instead of holding it, so the counts can change although the
    // table is const. The array needs CountSlots() elements, here 3.
    d.counts = g_cpuCounts;
    // The order matters: the workers start with indices 1 and 2, which are the slots
    // ProcessorRates gives to matrix products and list sorts.
    d.workers = {CpuMatrixProc, CpuListSortProc};
    d.runsInCopies = d.processorTest = true;
    d.lineCounter = &g_cpuRuns;
    d.ownButton = B::Cpu;
    d.idlePicture = PagePicture::Cpu;
    d.otherButtons = {B::Change, B::Fpu, B::Card2D, B::Hdd};
    d.statusText = N_("Running CPU tests, %i threads...");
    // Must agree with the placeholder in statusText: Threads for %i, Partition for %c, and None
    // for a text without one.
    d.statusFigure = StatusFigure::Threads;
    d.descriptionList = d.resultList = PageList::Cpu;
    d.cancelMessage = N_("CPU test was cancelled.");
    d.completionMessage = N_("CPU test completed successfully.");
    return d;
}

KindDescriptor Fpu() {
    KindDescriptor d;
    d.kind = TestKind::Fpu;
    d.cliName = "fpu";
    d.category.name = "FPU";
    d.category.currentScoreFile = "ThisFPU.tmp";
    d.category.currentCategoryLine = "FPU benchmark score:";
    d.category.databaseFile = "FPUDatabase.kvr";
    d.category.resultsBanner = "[Kelvo Benchmark FPU results file, ";
    d.category.resultsCategoryLine = "FPU benchmark score:";
    d.category.defaultResultsName = "ThisFPU";
    d.category.thisLabel = N_("This FPU");
    d.category.otherLabel = N_("Other FPU...");
    d.category.scoreCeiling = 1000000;
    d.category.barDivisor = 10;
    d.rates = ProcessorRates();
    d.resultLine = N_("Result: %1$u (%2$u matrix mult, %3$u list sort).");
    // Matrix products weigh three times as much as list sorts here, and the shift by 2 divides by
    // the sum of the weights. Rates of 200 and 100 give 700 >> 2 = 175.
    d.score = [](const std::uint32_t* r) { return std::uint32_t((3 * U{r[0]} + r[1]) >> 2); };
    d.preciseScore = [](const double* r) { return (3 * r[0] + r[1]) / 4; };
    d.counts = g_fpuCounts;
    d.workers = {FpuMatrixProc, FpuListSortProc};
    d.runsInCopies = d.processorTest = true;
    d.lineCounter = &g_fpuRuns;
    d.ownButton = B::Fpu;
    d.idlePicture = PagePicture::Fpu;
    d.otherButtons = {B::Change, B::Cpu, B::Card2D, B::Hdd};
    d.statusText = N_("Running FPU tests, %i threads...");
    d.statusFigure = StatusFigure::Threads;
    // The FPU's device is the processor: its description is the CPU list's line.
    d.descriptionList = PageList::Cpu;
    d.resultList = PageList::Fpu;
    d.cancelMessage = N_("FPU test was cancelled.");
    d.completionMessage = N_("FPU test completed successfully.");
    return d;
}

// A single worker measures all three rates, so there is one entry in workers but three in rates.
// preciseScore stays null, so callers must test it before use.
KindDescriptor Card2D() {
    KindDescriptor d;
    d.kind = TestKind::Card2D;
    d.cliName = "2d";
    d.category.name = "2D Card";
    d.category.currentScoreFile = "This2DCard.tmp";
    d.category.currentCategoryLine = "2DCard benchmark score:";
    d.category.databaseFile = "2DCardDatabase.kvr";
    d.category.resultsBanner = "[Kelvo Benchmark 2D Card results file, ";
    d.category.resultsCategoryLine = "2D Card benchmark score:";
    d.category.defaultResultsName = "This2DCard";
    d.category.thisLabel = N_("This 2D Card");
    d.category.otherLabel = N_("Other 2D Card...");
    d.category.scoreCeiling = 100000000;
    d.category.barDivisor = 1000;
    d.rates = {Rate(1, "characters per second", "characters", "per second"),
               Rate(2, "ellipses per second", "ellipses", "per second"),
               Rate(3, "frames per second", "frames", "per second")};
    // Takes one argument more than there are rates: the score first, then the rates in the order
    // of d.rates. A new rate needs a new placeholder here.
    d.resultLine = N_("Result: %1$u (%2$u chars/s, %3$u ellipses/s, %4$u FPS with BitBlt).");
    d.score = [](const std::uint32_t* r) {
        // The weights bring rates of very different size together. 1100 characters, 110 ellipses
        // and 11 frames give (6600 + 44000 + 33000) / 11 = 7600.
        return std::uint32_t((6 * U{r[0]} + 400 * U{r[1]} + 3000 * U{r[2]}) / 11);
    };
    d.counts = g_2dCounts;
    d.workers = {Test2DProc};
    // Splits the run into three phases: a run of 10 seconds has a phase timer of 10 * 1000 / 3 =
    // 3333 ms.
    d.phaseDivisor = 3;
    d.drawsInWindow = true;
    d.lineCounter = &g_2dRuns;
    d.ownButton = B::Card2D;
    d.idlePicture = PagePicture::Card2D;
    d.otherButtons = {B::Change, B::Cpu, B::Hdd, B::Fpu};
    d.statusText = N_("Running 2D tests...");
    d.descriptionList = d.resultList = PageList::Card2D;
    d.deviceLine = DeviceLine::Display;
    d.cancelMessage = N_("2D test was cancelled.");
    d.completionMessage = N_("2D test completed successfully.");
    return d;
}

// The worker counts writes in slot 1 and reads in slot 2; the files hold the read rate first.
KindDescriptor Hdd() {
    KindDescriptor d;
    d.kind = TestKind::Hdd;
    d.cliName = "hdd";
    d.category.name = "Hard Disk";
    d.category.currentScoreFile = "ThisHDD.tmp";
    d.category.currentCategoryLine = "HDD benchmark score:";
    d.category.databaseFile = "HDDDatabase.kvr";
    d.category.resultsBanner = "[Kelvo Benchmark Hard Disk results file, ";
    d.category.resultsCategoryLine = "Hard Disk benchmark score:";
    d.category.defaultResultsName = "ThisHDD";
    d.category.thisLabel = N_("This Hard Disk");
    d.category.otherLabel = N_("Other Hard Disk...");
    d.category.scoreCeiling = 150000000;
    d.category.barDivisor = 100;
    d.rates = {Rate(2, "bytes read per second", "read", "bytes per second"),
               Rate(1, "bytes written per second", "written", "bytes per second")};
    // The rates themselves stay in bytes; only their display changes. Unit and shift belong
    // together: with a shift of 10, a rate of 2,048,000 shows as 2000 KB/s.
    d.rates[0].lineUnit = "KB/s read";
    d.rates[1].lineUnit = "KB/s write";
    d.rates[0].lineShift = d.rates[1].lineShift = 10;
    d.resultLine = N_("Result: %1$u (%2$u KB/s read, %3$u KB/s  write).");
    d.score = [](const std::uint32_t* r) {
        // r[0] is the read rate, although it comes from slot 2. Reads weigh 3 and writes 2, and
        // the shift turns bytes into KB before the division by 5. 10,240,000 read and 5,120,000
        // written give 40,960,000 >> 10 = 40,000, then 8000.
        return std::uint32_t(((3 * U{r[0]} + 2 * U{r[1]}) >> 10) / 5);
    };
    d.counts = g_hddCounts;
    d.workers = {HddTestProc};
    d.phaseDivisor = 2;
    d.usesPartition = true;
    d.lineCounter = &g_hddRuns;
    d.ownButton = B::Hdd;
    d.idlePicture = PagePicture::Hdd;
    d.otherButtons = {B::Change, B::Cpu, B::Card2D, B::Fpu};
    d.statusText = N_("Running HDD tests on partition %c:...");
    d.statusFigure = StatusFigure::Partition;
    d.descriptionList = d.resultList = PageList::Hdd;
    d.deviceLine = DeviceLine::Partition;
    d.cancelMessage = N_("HDD test was cancelled.");
    d.completionMessage = N_("HDD test completed successfully.");
    return d;
}

// The category repeats two facts of its kind: they are taken from it, not written twice.
KindDescriptor Completed(KindDescriptor d) {
    d.category.kind = d.kind;
    // Right only once the builder has filled rates, which is why Completed wraps the finished
    // descriptor.
    d.category.countLines = static_cast<int>(d.rates.size());
    return d;
}

}  // namespace

// The table is built at the first call and then shared. It lives until the program ends, so the
// pointers and references that the lookups below hand out stay valid.
const std::array<KindDescriptor, 4>& KindDescriptors() {
    static const std::array<KindDescriptor, 4> table = {Completed(Cpu()), Completed(Fpu()),
                                                        Completed(Card2D()), Completed(Hdd())};
    return table;
}

// Searches by kind instead of using it as an index, so the enum's values need not match the
// table's order.
const KindDescriptor* FindDescriptor(TestKind kind) {
    for (const KindDescriptor& d : KindDescriptors())
        if (d.kind == kind) return &d;
    return nullptr;
}

// For callers that cannot go on without a test: turns the null of FindDescriptor into an exception
// that gives the kind's number.
const KindDescriptor& DescriptorOf(TestKind kind) {
    if (const KindDescriptor* d = FindDescriptor(kind)) return *d;
    throw std::out_of_range("DescriptorOf: no test of kind " +
                            std::to_string(static_cast<int>(kind)));
}

// The flag is a pointer to a member, so one function serves each bool field of the descriptor. A
// kind without a test gives false, since the null check comes first.
bool IsKind(TestKind kind, bool KindDescriptor::*flag) {
    const KindDescriptor* d = FindDescriptor(kind);
    return d && d->*flag;
}

// Gives an empty text rather than null for a kind without a test, so the result can go straight
// into a std::string.
const char* TestName(TestKind kind) {
    const KindDescriptor* d = FindDescriptor(kind);
    return d ? d->cliName : "";
}

// The reverse of TestName. Names must match exactly, case included: "cpu" finds a test, "CPU" and
// an empty name do not.
std::optional<TestKind> FindTest(const std::string& name) {
    for (const KindDescriptor& d : KindDescriptors())
        if (name == d.cliName) return d.kind;
    return std::nullopt;
}
