#pragma once

// A self-pipe that wakes the run loop. SIGINT and SIGTERM write to it from
// their handler, the workers' requests from their threads; the loop does the
// work after it wakes, never the signal handler.
class WakePipe {
public:
    // Installs the handlers of SIGINT and SIGTERM; the destructor restores the old ones.
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    bool IsOpen() const { return readEnd_ >= 0; }

    // A worker has queued a request (any thread).
    void NudgeFromWorker();

    struct Wakes {
        bool signalled = false;
        bool nudged = false;
    };
    // Waits until woken or until the timeout (milliseconds, -1 for none) passes,
    // and answers what woke it.
    Wakes Wait(int timeoutMilliseconds);

private:
    int readEnd_ = -1;
};
