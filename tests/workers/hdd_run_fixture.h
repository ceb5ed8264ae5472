// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/threads/worker_requests.h"
#include "workers/hdd_test_run.h"
#include "workers/worker_state.h"

// Runs the hard-disk test on a thread of its own while this thread serves its
// message requests, as the page's end-of-run wait does.
class HddRunFixture : public ::testing::Test, public platform::RequestAnswerer {
protected:
    // Tests that loop over cases also call this directly to start each case afresh. The event must
    // be a new one, because a manual-reset event stays set after the previous run and would end
    // the next wait at once.
    void SetUp() override {
        g_hddCounts[0] = g_hddCounts[1] = g_hddCounts[2] = 0;
        g_phaseFlag = 0;
        g_stopFlag = 0;
        g_runFailed = 0;
        done = platform::CreateManualResetEvent();
        asked.clear();
        platform::WorkerRequests().SetAnswerer(this);
    }
    // Takes the answerer away before this fixture is destroyed, so that no pointer to it is left
    // behind.
    void TearDown() override {
        platform::WorkerRequests().SetAnswerer(nullptr);
        g_phaseFlag = 0;
        g_stopFlag = 0;
    }

    void Answer(const platform::WorkerRequest& request) override { asked.push_back(request.text); }

    // Returns only after the worker has set done and been joined, so tests may read the counters
    // and the disk's fields without locking. An empty directory stands for a drive that is not
    // mounted.
    void Run(platform::UncachedFiles& files, std::optional<std::string> directory,
             platform::Timestamp (*now)() = platform::Now) {
        std::thread worker(
            [setup = Setup(files, std::move(directory), now)] { RunHddTest(setup); });
        platform::WorkerRequests().WaitServing(*done);
        worker.join();
    }

    // False when the worker had not ended within the limit: release() must
    // then free it, so that it can be joined.
    bool RunWithin(std::chrono::seconds limit, platform::UncachedFiles& files,
                   std::string directory, const std::function<void()>& release) {
        std::thread worker(
            [setup = Setup(files, std::move(directory), platform::Now)] { RunHddTest(setup); });
        const auto deadline = std::chrono::steady_clock::now() + limit;
        bool ended = false;
        // Serves requests between short waits, because a worker waiting for an answer could not
        // finish otherwise. Each wait lasts at most 10 ms, so the limit is overrun only slightly.
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            platform::WorkerRequests().Serve();
            ended = done->WaitFor(std::chrono::milliseconds(10));
        }
        if (!ended) release();
        // Has no time limit: it relies on release() having freed the worker.
        platform::WorkerRequests().WaitServing(*done);
        worker.join();
        return ended;
    }

    platform::EventHandle done;
    std::vector<std::string> asked;

private:
    HddTestSetup Setup(platform::UncachedFiles& files, std::optional<std::string> directory,
                       platform::Timestamp (*now)()) const {
        HddTestSetup setup;
        setup.done = done;
        setup.directory = std::move(directory);
        // Only the address is kept, so the disk must outlive the worker; both callers join it
        // before they return.
        setup.files = &files;
        setup.now = now;
        return setup;
    }
};
