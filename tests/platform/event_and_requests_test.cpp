// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/threads/event.h"
#include "platform/threads/worker_requests.h"

namespace {

// Checks that a set event releases those who wait on it, and that requests asked on worker threads
// reach an answerer while another thread waits. In the queue tests the test thread is the waiting
// side: it registers the answerer and blocks in WaitServing, while the workers call Ask and the
// last step of the work sets the awaited event. The workers are joined before the recorded texts
// are examined.
TEST(Event, SetBeforeTheWaitReleasesItAtOnce) {
    platform::Event e;
    e.Set();
    e.Wait();
    EXPECT_TRUE(e.IsSet());
    EXPECT_TRUE(e.WaitFor(std::chrono::milliseconds(0)));
}

TEST(Event, StaysUnsetUntilSetAndThenReleasesEveryWaiter) {
    auto e = platform::CreateManualResetEvent();
    EXPECT_FALSE(e->WaitFor(std::chrono::milliseconds(5)));
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            e->Wait();
            ++released;
        });
    // Set may run before some waiters have reached Wait, so the event has to stay set for
    // latecomers; if it released one waiter and reset itself, the joins below would hang.
    e->Set();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(released, 4);
}

class CountingAnswerer : public platform::RequestAnswerer {
public:
    // The vector has no lock, so the count of racing requests comes out right only if calls to
    // Answer never overlap.
    void Answer(const platform::WorkerRequest& request) override { texts.push_back(request.text); }
    std::vector<std::string> texts;
};

TEST(WorkerRequestQueue, RequestPostedWhileTheUiThreadWaitsIsServedBeforeTheWaitEnds) {
    platform::WorkerRequestQueue queue;
    CountingAnswerer answerer;
    queue.SetAnswerer(&answerer);
    platform::Event done;
    std::thread worker([&] {
        // The pause lets the test thread enter WaitServing first, so that the request arrives
        // during the wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        queue.Ask("Error creating test file!");
        done.Set();
    });
    queue.WaitServing(done);
    worker.join();
    ASSERT_EQ(answerer.texts.size(), 1u);
    EXPECT_EQ(answerer.texts[0], "Error creating test file!");
}

TEST(WorkerRequestQueue, TwoThousandRacingRequestsAreAllServed) {
    platform::WorkerRequestQueue queue;
    CountingAnswerer answerer;
    queue.SetAnswerer(&answerer);
    std::atomic<int> nudges{0};
    queue.SetNudge([&] { ++nudges; });
    constexpr int kThreads = 8, kEach = 250;
    std::atomic<int> finished{0};
    platform::Event allDone;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) queue.Ask("request");
            // The increment is atomic, so exactly one worker sees 8, and by then every worker has
            // returned from its last Ask: 8 * 250 = 2000 requests.
            if (++finished == kThreads) allDone.Set();
        });
    queue.WaitServing(allDone);
    for (auto& w : workers) w.join();
    EXPECT_EQ(answerer.texts.size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(nudges, kThreads * kEach);
}

}  // namespace
