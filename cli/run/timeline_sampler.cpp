// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/timeline_sampler.h"

#include <algorithm>
#include <string>

#include "bench/kind_descriptor.h"
#include "platform/system/sysfs_text.h"
#include "workers/worker_state.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kLongestPeriod{1000};
constexpr int kLeastSamples = 10;

class CountSlots : public ProgressSource {
public:
    CountSlots(const std::uint32_t* counts, bool slotPerPhase)
        : counts_(counts), slotPerPhase_(slotPerPhase) {}
    std::vector<std::uint64_t> Counts(int phase) const override {
        // The 2D worker counts each phase in a slot of its own; the processor
        // tests' two workers count in slots 1 and 2.
        if (slotPerPhase_) return {PublishedCount(counts_[1 + phase])};
        return {PublishedCount(counts_[1]), PublishedCount(counts_[2])};
    }

private:
    const std::uint32_t* counts_;
    bool slotPerPhase_;
};

// The hard-disk worker keeps its byte totals to itself; the kernel counts the
// bytes the process's calls moved, written in the first phase, read in the second.
class ProcessIo : public ProgressSource {
public:
    std::vector<std::uint64_t> Counts(int phase) const override {
        const std::vector<std::string> io =
            platform::FieldsOf(platform::ReadSmallFile("/proc/self/io").value_or(""));
        const char* name = phase == 0 ? "wchar:" : "rchar:";
        for (std::size_t i = 0; i + 1 < io.size(); ++i)
            if (io[i] == name) return {platform::DecimalOf(io[i + 1]).value_or(0)};
        return {0};
    }
};

}  // namespace

std::unique_ptr<ProgressSource> WorkerProgressOf(TestKind test) {
    const KindDescriptor& kind = DescriptorOf(test);
    if (kind.usesPartition) return std::make_unique<ProcessIo>();
    return std::make_unique<CountSlots>(kind.counts, kind.phaseDivisor != 0);
}

TimelineSampler::TimelineSampler(const ProgressSource& source, TestKind test,
                                 std::uint16_t runSeconds)
    : source_(source),
      period_(std::min<Clock::duration>(kLongestPeriod,
                                        milliseconds(runSeconds * 1000 / kLeastSamples))),
      lastPhase_(std::max(0, DescriptorOf(test).phaseDivisor - 1)),
      // The processor tests rate cycles per minute, the others per second.
      perSecond_(DescriptorOf(test).preciseScore ? 60 : 1) {}

void TimelineSampler::Start(Clock::time_point now) {
    if (period_ <= Clock::duration::zero()) return;
    sampling_ = true;
    start_ = now;
    next_ = now + period_;
    Read(now);
}

std::optional<TimelineSampler::Clock::time_point> TimelineSampler::NextReading() const {
    if (!sampling_) return std::nullopt;
    return next_;
}

void TimelineSampler::ReadIfDue(Clock::time_point now) {
    if (!sampling_ || now < next_) return;
    Read(now);
    // On the period's grid, so that a late wake-up does not shift every later reading.
    while (next_ <= now) next_ += period_;
}

void TimelineSampler::AtPhaseEnd(Clock::time_point now, bool endsRun) {
    if (!sampling_) return;
    Read(now);
    if (endsRun) {
        sampling_ = false;
        return;
    }
    phase_ = std::min(phase_ + 1, lastPhase_);
    // A new phase counts from nothing from here on.
    readings_.push_back({readings_.back().seconds, phase_, source_.Counts(phase_)});
}

void TimelineSampler::Read(Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - start_).count();
    readings_.push_back({seconds, phase_, source_.Counts(phase_)});
}

RunTimeline TimelineSampler::Timeline() const {
    return TimelineOf(readings_, std::chrono::duration<double>(period_).count(), perSecond_);
}
