// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/copies_count.h"

#include "platform/text/whole_number.h"

namespace {

// Works out how many copies of a test run at once. The upper limit of a typed number follows the
// online CPUs, while "all" follows the usable ones. ScalingSteps then spreads the runs of a
// scaling curve up to such a number.
constexpr unsigned kCopiesPerCpu = 4;

}  // namespace

// 8 usable CPUs give 4 copies, 3 give 1, and 0 or 1 still give 1.
unsigned AllCopies(unsigned usableCpus) { return usableCpus < 2 ? 1 : usableCpus / 2; }

std::optional<unsigned> ParseCopies(const std::string& text, unsigned onlineCpus,
                                    unsigned usableCpus) {
    if (text == "all") return AllCopies(usableCpus);
    const std::optional<std::uint64_t> copies =
        ParseWholeNumber(text, WholeNumberRange{1, kCopiesPerCpu * onlineCpus, 1});
    if (!copies) return std::nullopt;
    return static_cast<unsigned>(*copies);
}

std::string CopiesRangeMessage(const std::string& text, unsigned onlineCpus) {
    return "--copies takes a whole number from 1 to " + std::to_string(kCopiesPerCpu * onlineCpus) +
           " (4 per online CPU) or all, not \"" + text + "\"";
}

bool RunsCopies(const CliOptions& options) {
    if (options.scaling) return true;
    // OptionConflict has already refused these three options with more than one copy.
    return options.copies && !options.saveFile && !options.compare && !options.openMetricsFile;
}

std::vector<unsigned> ScalingSteps(unsigned all) {
    std::vector<unsigned> steps;
    // For 6 this gives 1, 2, 4, 6; for 8 it gives 1, 2, 4, 8, as the loop stops short of the last
    // step.
    for (unsigned n = 1; n < all; n *= 2) steps.push_back(n);
    steps.push_back(all);
    return steps;
}
