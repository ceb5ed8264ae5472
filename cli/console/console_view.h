// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/page_view.h"
#include "cli/console/progress_line.h"
#include "cli/console/timer_schedule.h"

// The Benchmark page on a console: the lists are kept in memory, the timers
// are deadlines for the run loop, message boxes are printed and the progress
// bar is a line redrawn in place on a terminal.
class ConsoleView : public PageView {
public:
    // progress is null when standard output is not a terminal.
    ConsoleView(TimerSchedule& timers, ProgressLine* progress, std::FILE* messages);

    void SetButtonPicture(PageButton, PagePicture) override {}
    void EnableButton(PageButton, bool) override {}
    void SetStatusText(const std::string& text) override { status_ = statusPrefix_ + text; }
    // Put before every status text from now on.
    void SetStatusPrefix(const std::string& prefix) { statusPrefix_ = prefix; }
    void SetProgressRange(unsigned maximum) override;
    void SetProgressPosition(unsigned position) override;
    void StartTimer(int id, unsigned milliseconds) override;
    void StopTimer(int id) override { timers_.Stop(id); }

    int ListCount(PageList list) const override;
    std::string ListLine(PageList list, int index) const override;
    void AppendListLine(PageList list, const std::string& text) override;
    void SelectListLine(PageList, int) override {}
    void ClearList(PageList list) override { lists_[list].clear(); }

    void ShowExclamation(const std::string& text) override;
    void ShowInformation(const std::string& text) override { information_ = text; }
    // The notes are printed after the result instead.
    void ShowCompletion(const std::string& text, const std::vector<RunNote>&) override {
        information_ = text;
    }
    void Answer(const platform::WorkerRequest& request) override;

    // Redraws the progress line from the time since the run started.
    void RedrawProgress();
    bool ProgressShown() const { return progress_ && runStart_.has_value(); }

    bool WorkerReportedError() const { return workerError_; }
    // The completion message, once the end of a run has shown it.
    const std::optional<std::string>& Information() const { return information_; }
    // The line most recently added to a list, empty when none was.
    std::string LastLine(PageList list) const;

private:
    TimerSchedule& timers_;
    ProgressLine* progress_;
    std::FILE* messages_;
    std::map<PageList, std::vector<std::string>> lists_;
    std::string status_;
    std::string statusPrefix_;
    unsigned progressMaximum_ = 0;
    std::optional<TimerSchedule::Clock::time_point> runStart_;
    std::optional<std::string> information_;
    bool workerError_ = false;
};
