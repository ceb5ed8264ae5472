// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform {

// A manual-reset event: once set it stays set and releases every waiter.
class Event {
public:
    void Set();
    bool IsSet() const;
    void Wait() const;
    // True when the event was set within the timeout.
    bool WaitFor(std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool set_ = false;
};

// Handles are shared so that a worker's copy of its run's event outlives any later run.
using EventHandle = std::shared_ptr<Event>;

inline EventHandle CreateManualResetEvent() { return std::make_shared<Event>(); }

}  // namespace platform
