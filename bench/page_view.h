// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "bench/page_controls.h"
#include "bench/run_notes.h"
#include "bench/run_outcome.h"
#include "platform/threads/worker_requests.h"

// Timer ids, routed to one OnTimer(id).
constexpr int TIMER_BENCH_END = 901;
constexpr int TIMER_PROGRESS = 902;
constexpr int TIMER_PHASE = 903;

// The controls of the Benchmark page that its logic drives. The window
// program implements this with wx controls, the command line with a terminal,
// the tests with a recorder.
class PageView : public platform::RequestAnswerer {
public:
    virtual void SetButtonPicture(PageButton button, PagePicture picture) = 0;
    virtual void EnableButton(PageButton button, bool enable) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetProgressRange(unsigned maximum) = 0;
    virtual void SetProgressPosition(unsigned position) = 0;
    virtual void StartTimer(int id, unsigned milliseconds) = 0;
    virtual void StopTimer(int id) = 0;

    virtual int ListCount(PageList list) const = 0;
    virtual std::string ListLine(PageList list, int index) const = 0;
    virtual void AppendListLine(PageList list, const std::string& text) = 0;
    virtual void SelectListLine(PageList list, int index) = 0;
    virtual void ClearList(PageList list) = 0;

    // The framework's box: OK button, exclamation icon (cancels, worker errors).
    virtual void ShowExclamation(const std::string& text) = 0;
    // The page's own box: OK button, information icon (completions).
    virtual void ShowInformation(const std::string& text) = 0;
    // The end of a run: a measured one shows its completion message, with
    // what was seen of the run's conditions as a paragraph after it.
    virtual void ShowOutcome(const RunOutcome& outcome) {
        if (!outcome.measured) return;
        const std::string& text = outcome.completion;
        ShowInformation(outcome.notes.empty() ? text
                                              : text + "\n\n" + NotesParagraph(outcome.notes));
    }

    // A worker's message is shown like a cancel message; the worker worded it
    // in the user's language, since only it knows which parts are a path.
    void Answer(const platform::WorkerRequest& request) override { ShowExclamation(request.text); }
};
