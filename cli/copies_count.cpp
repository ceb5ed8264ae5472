// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies_count.h"

#include <unistd.h>

#include <cctype>

#include "bench/kind_descriptor.h"
#include "platform/cpu_limits.h"

namespace {

// Works out how many copies a call may run and which options go with them. ParseCopies reads the
// --copies value against the CPU counts, CopiesConflict words the first clash it finds between
// options, RunsCopies tells whether the call is a run of copies, and ScalingSteps lists the counts
// for a scaling curve.
constexpr unsigned kCopiesPerCpu = 4;

bool IsCpuOrFpu(TestKind test) { return IsKind(test, &KindDescriptor::runsInCopies); }

std::string SingleRunsOnly(const std::string& option, const std::string& other) {
    return option + " works on single runs, as the databases hold them: it cannot go with " + other;
}

}  // namespace

unsigned OnlineCpus() {
    // sysconf answers -1 when it cannot tell, which counts as one CPU.
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online < 1 ? 1 : static_cast<unsigned>(online);
}

unsigned UsableCpuCount() { return platform::UsableCpus(platform::ReadCpuLimits()); }

// Half the usable CPUs, rounded down but at least one: 7 gives 3, and 0 or 1 gives 1.
unsigned AllCopies(unsigned usableCpus) { return usableCpus < 2 ? 1 : usableCpus / 2; }

std::optional<unsigned> ParseCopies(const std::string& text, unsigned onlineCpus,
                                    unsigned usableCpus) {
    if (text == "all") return AllCopies(usableCpus);
    const unsigned most = kCopiesPerCpu * onlineCpus;
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked at each digit, so a long text is refused before value can overflow: with 8
        // online CPUs the limit is 32, and "330" ends at its second digit.
        if (value > most) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    return value;
}

std::string CopiesRangeMessage(const std::string& text, unsigned onlineCpus) {
    return "--copies takes a whole number from 1 to " + std::to_string(kCopiesPerCpu * onlineCpus) +
           " (4 per online CPU) or all, not \"" + text + "\"";
}

std::string CopiesConflict(const CliOptions& options) {
    if (options.copies && !IsCpuOrFpu(options.test))
        return "--copies applies to the cpu and fpu tests only";
    if (options.scaling && !IsCpuOrFpu(options.test))
        return "--scaling applies to the cpu and fpu tests only";
    if (options.scaling && options.copies)
        return "--scaling chooses the numbers of copies itself: leave out --copies";
    if (options.plotFile && !options.scaling)
        return "--plot draws the --scaling curve: add --scaling";
    // --copies 1 does not count as multiple, so it may go with --save, --compare and
    // --openmetrics.
    const char* multiple = options.scaling                         ? "--scaling"
                           : options.copies && *options.copies > 1 ? "--copies above 1"
                                                                   : nullptr;
    if (multiple && options.saveFile) return SingleRunsOnly("--save", multiple);
    if (multiple && options.compare) return SingleRunsOnly("--compare", multiple);
    if (multiple && options.openMetricsFile)
        return std::string("--openmetrics writes a single run's metrics: it cannot go with ") +
               multiple;
    return {};
}

// A lone --copies 1 is still a run of copies; beside --save, --compare or --openmetrics it is not.
bool RunsCopies(const CliOptions& options) {
    if (options.scaling) return true;
    return options.copies && !options.saveFile && !options.compare && !options.openMetricsFile;
}

std::vector<unsigned> ScalingSteps(unsigned all) {
    std::vector<unsigned> steps;
    // Doubles while below all and then adds all itself, so it appears once: 6 gives 1, 2, 4, 6 and
    // 8 gives 1, 2, 4, 8.
    for (unsigned n = 1; n < all; n *= 2) steps.push_back(n);
    steps.push_back(all);
    return steps;
}
