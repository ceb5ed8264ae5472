// SPDX-License-Identifier: GPL-3.0-or-later
#include "workers/run_failure.h"

#include <cerrno>

#include "platform/text/error_text.h"
#include "platform/text/translation.h"
#include "platform/threads/worker_requests.h"
#include "workers/worker_state.h"

// Shows the user a worker's failure text, then raises g_runFailed once Ask has returned.
void ReportRunFailure(const std::string& text) {
    platform::WorkerRequests().Ask(text);
    g_runFailed.store(1, std::memory_order_relaxed);
}

std::string OutOfMemoryMessage() {
    // ENOMEM is named outright because a failed new need not set errno.
    return platform::Translated(N_("Error allocating test memory!")) + "\n" +
           platform::ErrorText(ENOMEM);
}
