// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/console_view.h"

// Keeps a page's lists, status and messages for a console run, passing timers on to the schedule
// it is given. A run's progress lasts from SetProgressRange, which notes the start time, to
// SetProgressPosition(0), which clears it; between them the line is drawn from the clock, not from
// reported positions. The schedule, progress line and message stream are borrowed and have to
// outlive the view.
ConsoleView::ConsoleView(TimerSchedule& timers, ProgressLine* progress, std::FILE* messages)
    : timers_(timers), progress_(progress), messages_(messages) {}

void ConsoleView::SetProgressRange(unsigned maximum) {
    // The range is set at the start of each run: the elapsed time counts from here.
    progressMaximum_ = maximum;
    runStart_ = TimerSchedule::Clock::now();
    RedrawProgress();
}

void ConsoleView::SetProgressPosition(unsigned position) {
    // The bar empties when a run has ended, completed or cancelled.
    if (position != 0 || !runStart_) return;
    // With no start time ProgressShown is false, so a late RedrawProgress cannot bring the line
    // back.
    runStart_.reset();
    if (progress_) progress_->Erase();
}

void ConsoleView::StartTimer(int id, unsigned milliseconds) {
    timers_.Start(id, milliseconds, TimerSchedule::Clock::now());
}

int ConsoleView::ListCount(PageList list) const {
    const auto it = lists_.find(list);
    return it == lists_.end() ? 0 : static_cast<int>(it->second.size());
}

std::string ConsoleView::ListLine(PageList list, int index) const {
    const auto it = lists_.find(list);
    // A list that was never filled and an index out of range both give an empty string.
    if (it == lists_.end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
    return it->second[static_cast<std::size_t>(index)];
}

void ConsoleView::AppendListLine(PageList list, const std::string& text) {
    lists_[list].push_back(text);
}

std::string ConsoleView::LastLine(PageList list) const {
    const auto it = lists_.find(list);
    return it == lists_.end() || it->second.empty() ? std::string() : it->second.back();
}

void ConsoleView::ShowExclamation(const std::string& text) {
    // The line is erased first so that the message does not land on top of it, and drawn again
    // below the message if a run is still on.
    if (progress_) progress_->Erase();
    std::fprintf(messages_, "kelvo-cli: %s\n", text.c_str());
    std::fflush(messages_);
    RedrawProgress();
}

void ConsoleView::Answer(const platform::WorkerRequest& request) {
    // No method of the class clears this, so one error marks the view for good.
    workerError_ = true;
    ShowExclamation(request.text);
}

void ConsoleView::RedrawProgress() {
    // This check also makes the uses of runStart_ and progress_ below valid.
    if (!ProgressShown()) return;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(TimerSchedule::Clock::now() - *runStart_);
    progress_->Draw(status_, static_cast<unsigned>(elapsed.count()), progressMaximum_);
}
