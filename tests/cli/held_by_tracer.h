// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/ptrace.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <thread>

// Holds every thread of a process stopped as a debugger would: unlike
// SIGSTOP, no SIGCONT wakes it, and only SIGKILL ends it. A thread of this
// process is the tracer; it reaps the threads as they end, so that their
// parent can reap the process, and lets go of them after the limit.
class HeldByTracer {
public:
    HeldByTracer(pid_t pid, std::chrono::seconds limit) {
        std::promise<std::string> attached;
        result_ = attached.get_future();
        tracer_ = std::thread([this, pid, limit, attached = std::move(attached)]() mutable {
            const std::string error = Attach(pid);
            attached.set_value(error);
            // Threads held before one could not be are let go at once.
            Hold(std::chrono::steady_clock::now() + (error.empty() ? limit : limit.zero()));
        });
        error_ = result_.get();
    }
    ~HeldByTracer() { tracer_.join(); }
    HeldByTracer(const HeldByTracer&) = delete;
    HeldByTracer& operator=(const HeldByTracer&) = delete;

    // Empty once every thread is held, else why not.
    const std::string& Error() const { return error_; }

private:
    std::string Attach(pid_t pid) {
        for (const auto& task :
             std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
            const pid_t tid = std::stoi(task.path().filename());
            if (ptrace(PTRACE_SEIZE, tid, nullptr, nullptr) != 0 ||
                ptrace(PTRACE_INTERRUPT, tid, nullptr, nullptr) != 0)
                return "cannot trace thread " + std::to_string(tid) + ": " + std::strerror(errno);
            held_.insert(tid);
        }
        return {};
    }

    // A stop is left as it is: the thread stays held.
    void Hold(std::chrono::steady_clock::time_point until) {
        while (!held_.empty() && std::chrono::steady_clock::now() < until) {
            for (auto it = held_.begin(); it != held_.end();) {
                int status = 0;
                const pid_t got = waitpid(*it, &status, __WALL | WNOHANG);
                const bool gone = (got < 0 && errno == ECHILD) ||
                                  (got > 0 && (WIFEXITED(status) || WIFSIGNALED(status)));
                it = gone ? held_.erase(it) : std::next(it);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        for (const pid_t tid : held_) ptrace(PTRACE_DETACH, tid, nullptr, nullptr);
    }

    std::thread tracer_;
    std::future<std::string> result_;
    std::string error_;
    std::set<pid_t> held_;
};
