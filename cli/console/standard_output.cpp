// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/standard_output.h"

#include <stdio_ext.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "cli/options/cli_messages.h"
#include "platform/error_text.h"

namespace {

// The stream drops its buffer when a write fails, so a later flush may
// succeed: the reason is kept from the first failure.
int g_firstError = 0;

void KeepError(int error) {
    if (g_firstError == 0) g_firstError = error;
}

}  // namespace

void TreatBrokenPipeAsWriteError() { std::signal(SIGPIPE, SIG_IGN); }

void FlushStandardOutput() {
    if (std::fflush(stdout) != 0) KeepError(errno);
}

int FinishStandardOutput(int status) {
    const bool lostEarlier = std::ferror(stdout) != 0;
    const bool pending = __fpending(stdout) != 0;
    // A descriptor closed from the start loses nothing when nothing was written.
    if (std::fclose(stdout) != 0 && (pending || errno != EBADF)) KeepError(errno);
    if (!lostEarlier && g_firstError == 0) return status;
    std::string message = "cannot write to standard output";
    if (g_firstError != 0) message += ": " + platform::ErrorText(g_firstError);
    PrintError(message);
    return status == kExitDone ? kExitFailed : status;
}
