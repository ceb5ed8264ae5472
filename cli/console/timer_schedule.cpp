// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/timer_schedule.h"

void TimerSchedule::Start(int id, unsigned milliseconds, Clock::time_point now) {
    const Clock::duration period = std::chrono::milliseconds(milliseconds);
    timers_[id] = Timer{period, now + period};
}

void TimerSchedule::Stop(int id) { timers_.erase(id); }

std::optional<TimerSchedule::Clock::time_point> TimerSchedule::NextDeadline() const {
    std::optional<Clock::time_point> next;
    for (const auto& entry : timers_)
        if (!next || entry.second.due < *next) next = entry.second.due;
    return next;
}

std::optional<int> TimerSchedule::TakeDue(Clock::time_point now) {
    auto earliest = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->second.due <= now &&
            (earliest == timers_.end() || it->second.due < earliest->second.due))
            earliest = it;
    if (earliest == timers_.end()) return std::nullopt;
    // Like a window timer, a late tick is not made up for: the next one is a
    // period after the one that was due.
    Timer& timer = earliest->second;
    timer.due += timer.period;
    if (timer.due <= now) timer.due = now + timer.period;
    return earliest->first;
}
