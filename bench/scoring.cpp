// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/scoring.h"

#include <array>
#include <cstdio>

#include "bench/kind_descriptor.h"
#include "platform/text/translation.h"

// The counts are indexed by worker slot; they are put in file order first, so live counts and
// stored rates go through the same formula.
std::uint32_t ScoreOf(TestKind kind, const std::uint32_t* c) {
    return ScoreOfRates(kind, CountsInFileOrder(kind, c));
}

std::uint32_t ScoreOfRates(TestKind kind, const std::vector<std::uint32_t>& rates) {
    const KindDescriptor& d = DescriptorOf(kind);
    // The formula is given three values whatever the kind: missing rates stay 0 and any beyond the
    // third are ignored.
    std::array<std::uint32_t, 3> r{};
    for (std::size_t i = 0; i < rates.size() && i < r.size(); ++i) r[i] = rates[i];
    return d.score(r.data());
}

std::optional<double> PreciseScoreOf(TestKind kind, const CycleSpan* spans) {
    const KindDescriptor& d = DescriptorOf(kind);
    if (!d.preciseScore) return std::nullopt;
    constexpr double kNanosecondsPerMinute = 60e9;
    std::array<double, 3> r{};
    for (std::size_t i = 0; i < d.rates.size() && i < r.size(); ++i) {
        const CycleSpan& span = spans[d.rates[i].slot];
        // Cycles per minute: 90 cycles in 30e9 nanoseconds, half a minute, give 180. A slot
        // without measured time keeps 0, which avoids a division by zero.
        if (span.nanoseconds > 0)
            r[i] = span.cycles / (static_cast<double>(span.nanoseconds) / kNanosecondsPerMinute);
    }
    return d.preciseScore(r.data());
}

std::string ResultLine(TestKind kind, std::uint32_t score, const std::uint32_t* c) {
    const KindDescriptor& d = DescriptorOf(kind);
    std::array<std::uint32_t, 3> shown{};
    // The shift scales a count down for display only: 4096 with a shift of 10 shows as 4. The
    // score is passed in already computed.
    for (std::size_t i = 0; i < d.rates.size() && i < shown.size(); ++i)
        shown[i] = c[d.rates[i].slot] >> d.rates[i].lineShift;
    char line[128];
    // All three counts are passed for every kind; a format that uses fewer ignores the rest. Text
    // beyond 127 characters is cut.
    std::snprintf(line, sizeof line, platform::Translated(d.resultLine).c_str(), score, shown[0],
                  shown[1], shown[2]);
    return line;
}

std::vector<std::uint32_t> CountsInFileOrder(TestKind kind, const std::uint32_t* c) {
    std::vector<std::uint32_t> counts;
    for (const RateDescriptor& rate : DescriptorOf(kind).rates) counts.push_back(c[rate.slot]);
    return counts;
}

std::string RatesText(TestKind kind, const std::vector<std::uint32_t>& counts) {
    const std::vector<RateDescriptor>& rates = DescriptorOf(kind).rates;
    std::string text;
    // Counts must be in file order, since each is paired with the descriptor at its index.
    for (std::size_t i = 0; i < counts.size() && i < rates.size(); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(counts[i] >> rates[i].lineShift) + " " +
                rates[i].lineUnit;
    return text;
}
