// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "platform/threads/event.h"

namespace platform {

// What a worker asks of the user-interface thread: show a message and wait
// until the user has closed it.
struct WorkerRequest {
    std::string text;
};

// Whoever can show a worker's message: the window program shows a message
// box, the command line prints to standard error.
class RequestAnswerer {
public:
    virtual ~RequestAnswerer() = default;
    virtual void Answer(const WorkerRequest& request) = 0;
};

// The one channel by which a worker reaches the user-interface thread.
// Workers block in Ask until a Serve or WaitServing call on the UI thread has
// answered their request.
class WorkerRequestQueue {
public:
    // Called on the UI thread's behalf after a request was queued (the window
    // program passes a CallAfter that serves the queue from the event loop).
    void SetNudge(std::function<void()> nudge);
    void SetAnswerer(RequestAnswerer* answerer);

    // Worker side: queue the request, nudge the UI thread, block until answered.
    void Ask(const std::string& text);

    // UI side: answer every queued request. A nested call (a message box's own
    // event loop nudging again) returns at once; the outer call keeps serving.
    void Serve();

    // UI side: wait until the event is set, answering requests meanwhile.
    void WaitServing(const Event& done);

    // True while a request is being answered: the UI thread is then inside
    // the answer's nested event loop and must not start a wait of its own.
    bool IsServing();

private:
    struct Pending {
        WorkerRequest request;
        Event answered;
    };

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Pending*> pending_;
    std::function<void()> nudge_;
    RequestAnswerer* answerer_ = nullptr;
    bool serving_ = false;
};

// The process's queue, shared by the workers and the front end.
WorkerRequestQueue& WorkerRequests();

}  // namespace platform
