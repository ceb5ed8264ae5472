// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "bench/run_state.h"
#include "benchmark_page/benchmark_page.h"
#include "cli/console/console_view.h"
#include "cli/run/run_loop.h"
#include "platform/text/error_text.h"

namespace {

std::string Printed(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

// A run whose worker thread the system cannot start ends the loop at once,
// refused, with the page's message printed: kelvo-cli then exits with 1.
TEST(RefusedRun, AThreadThatCannotStartEndsTheLoopAsRefused) {
    std::FILE* messages = std::tmpfile();
    ASSERT_NE(messages, nullptr);
    TimerSchedule timers;
    ConsoleView view(timers, nullptr, messages);
    WakePipe wake;
    BenchmarkPageLogic::Services services;
    services.beginThread = [](platform::ThreadProc, const std::uint16_t*) {
        throw std::system_error(EAGAIN, std::generic_category(), "thread start");
    };
    services.describeSystem = [] { return SystemDescription{}; };
    BenchmarkPageLogic logic(view, services);
    logic.InitDialog();

    EXPECT_TRUE(RunTest(logic, TestKind::Hdd, view, timers, wake).refused);
    logic.Shutdown();  // nothing to wait for
    EXPECT_EQ(Printed(messages),
              "kelvo-cli: Error starting test thread!\n" + platform::ErrorText(EAGAIN) + "\n");
    EXPECT_EQ(g_benchmarkRunning, 0);
    std::fclose(messages);
}

}  // namespace
