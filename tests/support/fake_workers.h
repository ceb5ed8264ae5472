// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "bench/kind_descriptor.h"
#include "bench/run_state.h"

// Stands in for the worker threads: each fake waits for the stop flag, leaves
// the rates it was given in its slots, and signals its run's done event, as a
// real worker does.
class FakeWorkers {
public:
    // Rates a worker with this index leaves in slot index (and the slots after it).
    std::map<std::uint16_t, std::vector<std::uint32_t>> rates;
    std::vector<std::pair<platform::ThreadProc, std::uint16_t>> started;

    void operator()(platform::ThreadProc proc, const std::uint16_t* arg) {
        const std::uint16_t index = *arg;
        started.emplace_back(proc, index);
        platform::EventHandle done = index == 1 ? g_doneEventA : g_doneEventB;
        std::uint32_t* counts = DescriptorOf(g_runningTest).counts;
        const std::vector<std::uint32_t> mine = rates[index];
        std::thread([done, counts, index, mine] {
            while (!StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (std::size_t i = 0; i < mine.size(); ++i) counts[index + i] = mine[i];
            done->Set();
        }).detach();
    }
};
