// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <vector>

// The page's periodic timers as deadlines on the monotonic clock, for a loop
// that sleeps until the next one is due.
class TimerSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // Arms (or re-arms) a periodic timer whose first tick is one period from now.
    void Start(int id, unsigned milliseconds, Clock::time_point now);
    void Stop(int id);

    // The earliest deadline, none when no timer is armed.
    std::optional<Clock::time_point> NextDeadline() const;

    // The timer whose deadline has passed first, re-armed one period later;
    // none when no timer is due.
    std::optional<int> TakeDue(Clock::time_point now);

private:
    struct Timer {
        Clock::duration period;
        Clock::time_point due;
    };
    std::map<int, Timer> timers_;
};
