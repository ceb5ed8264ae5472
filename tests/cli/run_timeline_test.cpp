// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/kind_descriptor.h"
#include "cli/report/run_report.h"
#include "cli/report/timeline_plot.h"
#include "cli/run/timeline_sampler.h"

namespace {

using Clock = TimelineSampler::Clock;

// Each worker's rate per second at a moment of the run: what a machine would
// give, with a stand-in load or a phase where the case says.
using RateAt = std::function<std::vector<double>(double seconds, int phase)>;

// Counts that grow by the case's rates, read by the sampler at the moments
// the run loop would read them: the period's grid, the phase timers, the end.
class FakeProgress : public ProgressSource {
public:
    explicit FakeProgress(RateAt rate) : rate_(std::move(rate)), milliCounts_(rate_(0, 0).size()) {}
    std::vector<std::uint64_t> Counts(int phase) const override {
        std::vector<std::uint64_t> whole;
        for (std::uint64_t count : milliCounts_)
            whole.push_back(phase == phase_ ? count / 1000 : 0);
        return whole;
    }
    // Runs the clock on by one step; counts are kept in thousandths, so that
    // whole rates add up without rounding.
    void Advance(int fromMs, int stepMs, int phase) {
        if (phase != phase_) milliCounts_.clear();
        phase_ = phase;
        const std::vector<double> rates = rate_(fromMs / 1000.0, phase);
        milliCounts_.resize(rates.size());
        for (std::size_t w = 0; w < rates.size(); ++w)
            milliCounts_[w] += static_cast<std::uint64_t>(std::llround(rates[w] * stepMs));
    }

private:
    RateAt rate_;
    std::vector<std::uint64_t> milliCounts_;
    int phase_ = 0;
};

RunTimeline Sampled(TestKind test, int seconds, const RateAt& rate) {
    FakeProgress progress(rate);
    TimelineSampler sampler(progress, test, static_cast<std::uint16_t>(seconds));
    const int phases = std::max(1, DescriptorOf(test).phaseDivisor);
    const Clock::time_point start{};
    constexpr int kStepMs = 10;
    const int endMs = seconds * 1000, phaseMs = endMs / phases;
    sampler.Start(start);
    int phase = 0;
    for (int ms = 0; ms < endMs; ms += kStepMs) {
        progress.Advance(ms, kStepMs, phase);
        const Clock::time_point now = start + std::chrono::milliseconds(ms + kStepMs);
        sampler.ReadIfDue(now);
        if ((ms + kStepMs) % phaseMs == 0 && phase + 1 < phases && ms + kStepMs < endMs) {
            sampler.AtPhaseEnd(now, false);
            ++phase;
        }
    }
    sampler.AtPhaseEnd(start + std::chrono::milliseconds(endMs), true);
    return sampler.Timeline();
}

struct TimelineCase {
    const char* name;
    TestKind test;
    int seconds;
    RateAt rate;
    std::size_t samples;
    double stability;
    std::optional<std::string> note;
};

const TimelineCase kCases[] = {
    {"SteadyRun", TestKind::Cpu, 20,
     [](double, int) {
         return std::vector<double>{300, 250};
     },
     20, 1.0, std::nullopt},
    // A stand-in load takes a share of one worker's CPU from second 18 on.
    {"LoadStartsHalfway", TestKind::Cpu, 30,
     [](double s, int) {
         return std::vector<double>{s < 18 ? 300. : 246., 250};
     },
     30, 0.82,
     "The rate fell 18 % during the run, from second 18 on: throttling or another program?"},
    // Ten samples in a short run, and a fall from a half second on.
    {"ShortRun", TestKind::Fpu, 5,
     [](double s, int) {
         return std::vector<double>{4, s < 2.5 ? 400. : 300.};
     },
     10, 1.0,
     "The rate fell 25 % during the run, from second 2.5 on: throttling or another program?"},
    // A few whole cycles a second: one more or less in a sample is no fall,
    // and a sample of none says nothing of the stability.
    {"WholeCyclesOfASlowWorker", TestKind::Fpu, 20,
     [](double s, int) {
         return std::vector<double>{s < 10 ? 5. : s < 11 ? 0. : 4., 250};
     },
     20, 1.0, std::nullopt},
    // One slow second shows in the stability, not as a fall.
    {"OneSlowSecond", TestKind::Cpu, 20,
     [](double s, int) {
         return std::vector<double>{s >= 7 && s < 8 ? 150. : 300., 250};
     },
     20, 0.5, std::nullopt},
    // Phases of different rates are no fall; a phase's cut span is no sample.
    {"PhasesOfTheDrawing", TestKind::Card2D, 30,
     [](double, int phase) {
         return std::vector<double>{phase == 0 ? 9000. : phase == 1 ? 600. : 80.};
     },
     30, 1.0, std::nullopt},
    // The read that ran out of file early.
    {"ReadRunsOut", TestKind::Hdd, 20,
     [](double s, int phase) { return std::vector<double>{phase == 0 || s < 16 ? 5e8 : 0}; }, 20,
     1.0, std::nullopt},
    // A fall within the second phase is found there.
    {"FallInTheReadPhase", TestKind::Hdd, 20,
     [](double s, int phase) {
         return std::vector<double>{phase == 0 ? 3e8 : s < 15 ? 8e8 : 6e8};
     },
     20, 1.0,
     "The rate fell 25 % during the run, from second 15 on: throttling or another program?"},
};

class Timeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(Timeline, SamplesTheRunAndNotesASustainedFall) {
    const TimelineCase& c = GetParam();
    const RunTimeline timeline = Sampled(c.test, c.seconds, c.rate);
    EXPECT_EQ(timeline.samples.size(), c.samples);
    ASSERT_TRUE(timeline.stability);
    EXPECT_NEAR(*timeline.stability, c.stability, 0.011);
    ASSERT_EQ(timeline.fall.has_value(), c.note.has_value());
    if (c.note) {
        EXPECT_EQ(RateFallNote(*timeline.fall).text, *c.note);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Timeline, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Timeline, AZeroSecondRunTakesNoSamples) {
    const RunTimeline timeline = Sampled(TestKind::Cpu, 0, [](double, int) {
        return std::vector<double>{300, 250};
    });
    EXPECT_TRUE(timeline.samples.empty());
    EXPECT_FALSE(timeline.stability);
}

// The JSON carries the timeline and the precise score, the picture its lines.
TEST(Timeline, TheReportCarriesItsSamplesAndThePictureDrawsThem) {
    RunReport report;
    report.test = TestKind::Cpu;
    report.record = {1000, "[ A CPU ]", {1200, 600}};
    report.seconds = 30;
    report.preciseScore = 1000.25;
    report.timeline = Sampled(TestKind::Cpu, 30, kCases[1].rate);
    const nlohmann::json json = nlohmann::json::parse(JsonReport(report));
    EXPECT_EQ(json.at("precise_score"), 1000.25);
    EXPECT_NEAR(json.at("stability").get<double>(), 0.82, 0.011);
    ASSERT_EQ(json.at("samples").size(), 30u);
    EXPECT_EQ(json.at("samples").at(0),
              nlohmann::json::parse(R"({"seconds": 1, "phase": 0, "rates": [18000, 15000]})"));

    const std::string svg = TimelineSvg(report);
    const auto occurrences = [&svg](const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = svg.find(part); at != std::string::npos; at = svg.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(occurrences("<polyline"), 2u);
    EXPECT_EQ(occurrences("<circle"), 60u);
    EXPECT_EQ(occurrences("matrix multiplications"), 1u);
    EXPECT_EQ(occurrences("list sorts"), 1u);
    EXPECT_EQ(occurrences("The rate fell 18 %"), 1u);
    EXPECT_EQ(svg.find("nan"), std::string::npos);

    report.preciseScore.reset();
    report.timeline.reset();
    const nlohmann::json plain = nlohmann::json::parse(JsonReport(report));
    EXPECT_FALSE(plain.contains("precise_score"));
    EXPECT_FALSE(plain.contains("samples"));
}

}  // namespace
