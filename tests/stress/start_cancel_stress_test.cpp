// SPDX-License-Identifier: GPL-3.0-or-later
// Many starts and cancels of every test through the Benchmark page's handlers,
// with the real workers, the real disk and the real X display, then one
// completed run of each.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/kind_descriptor.h"
#include "bench/run_state.h"
#include "bench/scoring.h"
#include "benchmark_page/benchmark_page.h"
#include "platform/display/display_check.h"
#include "platform/folders/program_folder.h"
#include "platform/threads/worker_requests.h"
#include "results/categories.h"
#include "results/score_files.h"
#include "support/quiet_conditions.h"
#include "support/recording_view.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCycles = 200;
// The length of the completed run, shared among its phases: long enough for
// every worker to finish a few units of work, even under a sanitizer (the FPU
// matrix product takes about a third of a second unsanitised).
constexpr auto kRunTime = std::chrono::milliseconds(1500);

fs::path BuildTreeFolder() {
    char self[PATH_MAX] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return fs::current_path();
    return fs::path(self).parent_path();
}

bool TakesUncachedFiles(const fs::path& dir) {
    const fs::path probe = dir / "probe";
    const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_DIRECT, 0600);
    if (file < 0) return false;
    close(file);
    fs::remove(probe);
    return true;
}

// The slot order of a kind's counts, from the file order that the score files keep.
std::vector<std::uint32_t> SlotsFromFileOrder(TestKind kind,
                                              const std::vector<std::uint32_t>& fileOrder) {
    const std::uint32_t identity[4] = {0, 1, 2, 3};
    const std::vector<std::uint32_t> slotOfLine = CountsInFileOrder(kind, identity);
    std::vector<std::uint32_t> slots(4, 0);
    for (std::size_t line = 0; line < slotOfLine.size() && line < fileOrder.size(); ++line)
        slots[slotOfLine[line]] = fileOrder[line];
    return slots;
}

// The home directory (drive C, where the hard-disk test writes) and the
// program folder are one fresh folder in the build tree: /tmp may be a memory
// file system, which refuses uncached files.
class StartCancelStress : public testing::TestWithParam<TestKind>,
                          public platform::RequestAnswerer {
protected:
    void SetUp() override {
        std::string pattern = (BuildTreeFolder() / "stress_home_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        if (const char* home = std::getenv("HOME")) savedHome_ = home;
        setenv("HOME", home_.c_str(), 1);
        platform::SetProgramFolder(home_.string());
        platform::WorkerRequests().SetAnswerer(this);
        g_secondsPerBenchmark = 30;
        logic_.InitDialog();
    }

    void TearDown() override {
        logic_.Shutdown();
        platform::WorkerRequests().SetAnswerer(nullptr);
        platform::SetProgramFolder("");
        if (savedHome_)
            setenv("HOME", savedHome_->c_str(), 1);
        else
            unsetenv("HOME");
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }

    void Answer(const platform::WorkerRequest& request) override { asked_.push_back(request.text); }

    // Starts and completes one run, raising the phase flag as the page's
    // phase timer would.
    void CompleteOneRun(const KindDescriptor& test) {
        const int phases = std::max(test.phaseDivisor, 1);
        logic_.OnTestButton(test.kind);
        for (int phase = 1; phase < phases; ++phase) {
            std::this_thread::sleep_for(kRunTime / phases);
            logic_.OnTimer(TIMER_PHASE);
        }
        std::this_thread::sleep_for(kRunTime / phases);
        logic_.OnTimer(TIMER_BENCH_END);
    }

    std::string SkipReason(TestKind kind) const {
        if (kind == TestKind::Card2D && !platform::CanOpenDisplay())
            return "the 2D test needs an X display (run under xvfb-run)";
        if (kind == TestKind::Hdd && !TakesUncachedFiles(home_))
            return home_.string() + " refuses uncached files";
        return std::string();
    }

    fs::path home_;
    std::optional<std::string> savedHome_;
    RecordingView view_;
    BenchmarkPageLogic logic_{view_, QuietConditions()};
    std::vector<std::string> asked_;
};

TEST_P(StartCancelStress, CancelsLeaveNothingBehindAndACompletedRunScoresSanely) {
    const KindDescriptor& test = DescriptorOf(GetParam());
    if (const std::string reason = SkipReason(test.kind); !reason.empty()) GTEST_SKIP() << reason;
    const fs::path testFile = home_ / "testfile.tmp";

    for (int cycle = 0; cycle < kCycles; ++cycle) {
        logic_.OnTestButton(test.kind);
        // Cancel at different points of the workers' start: before, during
        // and after they have opened their window or file.
        std::this_thread::sleep_for(std::chrono::microseconds(cycle % 5 * 200));
        logic_.OnTestButton(test.kind);
        ASSERT_EQ(g_benchmarkRunning, 0) << "cycle " << cycle;
    }
    WaitForLatestWorkers();

    EXPECT_EQ(view_.boxes,
              std::vector<std::string>(kCycles, std::string("! ") + test.cancelMessage));
    EXPECT_TRUE(asked_.empty()) << asked_.front();
    EXPECT_FALSE(fs::exists(testFile));
    EXPECT_EQ(view_.pictures[test.ownButton], test.idlePicture);
    for (PageButton button : test.otherButtons) EXPECT_TRUE(view_.enabled[button]);
    EXPECT_TRUE(view_.timers.empty());

    view_.boxes.clear();
    CompleteOneRun(test);

    EXPECT_EQ(view_.boxes, std::vector<std::string>{std::string("i ") + test.completionMessage});
    EXPECT_TRUE(asked_.empty()) << asked_.front();
    EXPECT_FALSE(fs::exists(testFile));
    const std::optional<ScoreRecord> record = ReadCurrentRecord(CategoryOf(test.kind));
    ASSERT_TRUE(record.has_value());
    for (std::uint32_t rate : record->counts) EXPECT_GT(rate, 0u);
    const std::vector<std::uint32_t> slots = SlotsFromFileOrder(test.kind, record->counts);
    EXPECT_EQ(record->score, ScoreOf(test.kind, slots.data()));
    EXPECT_GT(record->score, 0u);
    EXPECT_EQ(view_.Lines(test.resultList).back(),
              ResultLine(test.kind, record->score, slots.data()));
}

std::string KindName(const testing::TestParamInfo<TestKind>& info) {
    static const char* const names[] = {"None", "Cpu", "Fpu", "Card2D", "Hdd"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StartCancelStress,
                         testing::Values(TestKind::Cpu, TestKind::Fpu, TestKind::Card2D,
                                         TestKind::Hdd),
                         KindName);

}  // namespace
