// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/threads/event.h"
#include "platform/threads/worker_requests.h"

// Runs a worker on a thread of its own while this thread answers its
// messages, as the page's end-of-run wait does, until done is set; answers
// the messages it showed.
inline std::vector<std::string> AskedWhile(const std::function<void()>& work,
                                           const platform::Event& done) {
    struct Recorder : platform::RequestAnswerer {
        void Answer(const platform::WorkerRequest& request) override {
            texts.push_back(request.text);
        }
        std::vector<std::string> texts;
    } recorder;
    platform::WorkerRequests().SetAnswerer(&recorder);
    std::thread worker(work);
    platform::WorkerRequests().WaitServing(done);
    worker.join();
    platform::WorkerRequests().SetAnswerer(nullptr);
    return recorder.texts;
}
