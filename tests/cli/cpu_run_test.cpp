// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "bench/scoring.h"
#include "bench/system_description.h"
#include "cli_process.h"
#include "file_bytes.h"
#include "kelvo_version.h"
#include "platform/folders/program_folder.h"
#include "results/score_files.h"

namespace {

// One short CPU run serves every test here: its JSON, and the results file it saved.
class CpuRunTest : public testing::Test {
protected:
    // Runs once, before the first test. The marker score has to be in the shared folder before the
    // run starts, or LeavesTheSharedCurrentScoreAloneAndNoFolderBehind could not tell a run that
    // kept its hands off from one that wrote there.
    static void SetUpTestSuite() {
        saveFolder_ = std::string(KELVO_CLI_TEST_ROOT) + "/saved";
        std::filesystem::create_directories(TemporaryFolder());
        std::filesystem::create_directories(saveFolder_);
        WriteFile(SharedScorePath(), kWindowProgramsScore);
        // These two clock readings bracket the run. Both are whole seconds, as the printed start
        // time is, so the parsed start may equal either end but not lie outside them.
        before_ = std::time(nullptr);
        outcome_ = RunCliProcess({"cpu", "--seconds", "3", "--json", "--save", SavedName()},
                                 {{"TMPDIR", TemporaryFolder()}});
        after_ = std::time(nullptr);
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(saveFolder_);
        std::filesystem::remove_all(TemporaryFolder());
        std::filesystem::remove(SharedScorePath());
    }

    // A window program's current score in the shared program folder.
    static constexpr char kWindowProgramsScore[] = "a window program's run\r\n";
    static std::string SharedScorePath() { return CliProgramFolder() + "/ThisCPU.tmp"; }
    static std::string TemporaryFolder() { return std::string(KELVO_CLI_TEST_ROOT) + "/tmp"; }

    // Given to --save without an extension: the test reads the file back at this name plus ".kvr".
    // The space in the name checks that such a path survives as one argument.
    static std::string SavedName() { return saveFolder_ + "/this cpu"; }

    // Parses the saved output again on each call and throws when it is not JSON, so the tests
    // assert the exit status before they call it.
    static nlohmann::json Json() { return nlohmann::json::parse(outcome_.out); }

    // Static because googletest builds a new fixture object for each test, while the run's outcome
    // has to outlive them all.
    static CliOutcome outcome_;
    static std::string saveFolder_;
    static std::time_t before_, after_;
};

CliOutcome CpuRunTest::outcome_;
std::string CpuRunTest::saveFolder_;
std::time_t CpuRunTest::before_, CpuRunTest::after_;

// Turns a local time with its UTC offset into seconds since the epoch. For
// "2024-01-01T12:00:00+02:00" the offset is (2 * 60 + 0) * 60 = 7200, and noon read as UTC less
// 7200 gives 10:00 UTC. Text of any other form, a trailing "Z" included, gives -1, which then
// fails the check against before_.
std::time_t ParseIsoTime(const std::string& text) {
    const std::regex iso(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)([+-])(\d\d):(\d\d))");
    std::smatch m;
    if (!std::regex_match(text, m, iso)) return -1;
    std::tm utc{};
    // A tm counts years from 1900 and months from 0.
    utc.tm_year = std::stoi(m[1]) - 1900;
    utc.tm_mon = std::stoi(m[2]) - 1;
    utc.tm_mday = std::stoi(m[3]);
    utc.tm_hour = std::stoi(m[4]);
    utc.tm_min = std::stoi(m[5]);
    utc.tm_sec = std::stoi(m[6]);
    const long offset = (std::stol(m[8]) * 60 + std::stol(m[9])) * 60;
    // timegm reads the fields as UTC; mktime would apply this machine's own zone on top of the
    // offset. A "+" offset is ahead of UTC, so it is taken away.
    return timegm(&utc) - (m[7] == "+" ? offset : -offset);
}

TEST_F(CpuRunTest, PrintsOneJsonObjectWithEveryField) {
    ASSERT_EQ(outcome_.exitStatus, 0) << outcome_.err;
    ASSERT_EQ(std::count(outcome_.out.begin(), outcome_.out.end(), '\n'), 1) << outcome_.out;
    const nlohmann::json json = Json();

    EXPECT_EQ(json.at("program"), "Kelvo Benchmark");
    EXPECT_EQ(json.at("version"), KELVO_VERSION);
    EXPECT_EQ(json.at("test"), "cpu");
    EXPECT_EQ(json.at("category"), "CPU");
    EXPECT_EQ(json.at("run_seconds"), 3);

    const nlohmann::json& rates = json.at("rates");
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].at("unit"), "matrix multiplications per minute");
    EXPECT_EQ(rates[1].at("unit"), "list sorts per minute");
    const std::uint32_t c[3] = {0, rates[0].at("value"), rates[1].at("value")};
    EXPECT_GT(c[1], 0u);
    EXPECT_GT(c[2], 0u);

    const std::uint32_t score = json.at("score");
    EXPECT_EQ(score, ScoreOf(TestKind::Cpu, c));
    EXPECT_EQ(json.at("result_line"), ResultLine(TestKind::Cpu, score, c));
    const auto processor = DescribeThisSystem().processorLine;
    EXPECT_EQ(json.at("description"), processor.value_or(""));
    EXPECT_FALSE(json.contains("comparison"));

    const std::time_t start = ParseIsoTime(json.at("start_time"));
    EXPECT_GE(start, before_) << json.at("start_time");
    EXPECT_LE(start, after_) << json.at("start_time");

    // The same run by its completed cycles: the time they took is at most the
    // run's, so it is never below the score; how far above depends on how late
    // a busy machine let the workers start, but a figure of other units (per
    // second, per nanosecond) is off by sixty times or more.
    const double precise = json.at("precise_score");
    EXPECT_GE(precise, score * 0.99);
    EXPECT_LT(precise, score * 10.0);
    const nlohmann::json& samples = json.at("samples");
    ASSERT_GE(samples.size(), 1u);
    EXPECT_LE(samples.size(), 10u);
    double seconds = 0;
    for (const nlohmann::json& sample : samples) {
        EXPECT_GT(sample.at("seconds").get<double>(), seconds);
        seconds = sample.at("seconds");
        EXPECT_EQ(sample.at("phase"), 0);
        EXPECT_EQ(sample.at("rates").size(), 2u);
    }
    // The last sample ends the run; a loaded machine may wake the run's loop
    // late, so the bound above is loose.
    EXPECT_GT(seconds, 2.5);
    EXPECT_LT(seconds, 6.0);
    EXPECT_TRUE(json.contains("stability"));
}

TEST_F(CpuRunTest, SavesAResultsFileThatLoadsBack) {
    ASSERT_EQ(outcome_.exitStatus, 0) << outcome_.err;
    const ResultsFileAnswer saved = ReadResultsFile(SavedName() + ".kvr", "CPU");
    ASSERT_EQ(saved.status, ResultsFileStatus::Ok);
    EXPECT_EQ(saved.score, Json().at("score"));
    // The same file asked for under another category gets a status of its own, so a CPU score
    // cannot pass for an FPU one.
    EXPECT_EQ(ReadResultsFile(SavedName() + ".kvr", "FPU").status,
              ResultsFileStatus::OtherCategory);
}

// The run keeps its current score in a private folder that it removes, and
// leaves the window program's file in the shared folder as it was.
TEST_F(CpuRunTest, LeavesTheSharedCurrentScoreAloneAndNoFolderBehind) {
    ASSERT_EQ(outcome_.exitStatus, 0) << outcome_.err;
    EXPECT_EQ(ReadFile(SharedScorePath()), kWindowProgramsScore);
    // TMPDIR pointed the run here, so a private folder it failed to remove would show up as an
    // entry.
    EXPECT_TRUE(std::filesystem::is_empty(TemporaryFolder()));
}

// An X display's abstract socket of a number no server uses: it counts the
// connections made to it and drops each at once, so a client never waits.
class CountingDisplay {
public:
    CountingDisplay() {
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int n = 600; listener_ >= 0 && n < 700; ++n) {
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
            if (access(name.c_str(), F_OK) == 0) continue;
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            name.copy(address.sun_path + 1, sizeof address.sun_path - 2);
            const auto size =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
                listen(listener_, 8) == 0) {
                number_ = n;
                break;
            }
        }
        if (number_ > 0) server_ = std::thread([this] { Serve(); });
    }
    ~CountingDisplay() {
        stop_ = true;
        if (server_.joinable()) server_.join();
        if (listener_ >= 0) close(listener_);
    }
    CountingDisplay(const CountingDisplay&) = delete;
    CountingDisplay& operator=(const CountingDisplay&) = delete;

    std::string Name() const { return ":" + std::to_string(number_); }
    int Number() const { return number_; }
    int Connections() const { return connections_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd wait{listener_, POLLIN, 0};
            if (poll(&wait, 1, 50) != 1) continue;
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ++connections_;
            close(client);
        }
    }

    int listener_ = -1;
    int number_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread server_;
};

// The CPU test's description is the processor's: the run has no use for the
// display adapter's name, and a display that is slow to answer or not there
// would delay it.
TEST(CpuRun, MakesNoConnectionToTheDisplay) {
    const CountingDisplay display;
    ASSERT_GT(display.Number(), 0) << "no free display number for the stand-in";
    const std::string temporary = std::string(KELVO_CLI_TEST_ROOT) + "/no-display-tmp";
    std::filesystem::create_directories(temporary);
    const CliOutcome outcome = RunCliProcess({"cpu", "--seconds", "0"},
                                             {{"DISPLAY", display.Name()}, {"TMPDIR", temporary}});
    std::filesystem::remove_all(temporary);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(display.Connections(), 0);
}

}  // namespace
