// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/threads/worker_requests.h"

namespace platform {

// Carries a worker's text to the serving thread and holds the worker until it is answered. Ask
// queues a request that lives on its own stack; Serve takes requests out in order and sets the
// event that releases each worker. One mutex guards the queue, the nudge, the answerer and the
// serving flag.
void WorkerRequestQueue::SetNudge(std::function<void()> nudge) {
    std::lock_guard<std::mutex> lock(mutex_);
    nudge_ = std::move(nudge);
}

void WorkerRequestQueue::SetAnswerer(RequestAnswerer* answerer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answerer_ = answerer;
}

void WorkerRequestQueue::Ask(const std::string& text) {
    Pending pending{WorkerRequest{text}, {}};
    std::function<void()> nudge;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(&pending);
        nudge = nudge_;
    }
    queued_.notify_all();
    // Called from a copy with the mutex released, so a nudge may itself call Serve, which locks
    // it.
    if (nudge) nudge();
    pending.answered.Wait();
}

void WorkerRequestQueue::Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (serving_) return;
    serving_ = true;
    while (!pending_.empty()) {
        Pending* next = pending_.front();
        pending_.pop_front();
        RequestAnswerer* answerer = answerer_;
        // Released while answering, so that workers can still queue and a nested Serve can lock,
        // see serving_ and return.
        lock.unlock();
        if (answerer) answerer->Answer(next->request);
        // Set even without an answerer, or the worker would wait forever. `next` must not be
        // touched afterwards: Ask may already have returned and destroyed it.
        next->answered.Set();
        lock.lock();
    }
    serving_ = false;
}

void WorkerRequestQueue::WaitServing(const Event& done) {
    // The event has its own lock, so poll it briefly between looks at the
    // queue: a request posted at any moment is seen within one slice.
    constexpr auto slice = std::chrono::milliseconds(2);
    for (;;) {
        Serve();
        if (done.IsSet()) return;
        std::unique_lock<std::mutex> lock(mutex_);
        queued_.wait_for(lock, slice, [this] { return !pending_.empty(); });
    }
}

bool WorkerRequestQueue::IsServing() {
    std::lock_guard<std::mutex> lock(mutex_);
    return serving_;
}

WorkerRequestQueue& WorkerRequests() {
    static WorkerRequestQueue queue;
    return queue;
}

}  // namespace platform
