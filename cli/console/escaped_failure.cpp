// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/escaped_failure.h"

#include "cli/options/cli_messages.h"
#include "cli/options/exit_status.h"
#include "platform/text/exception_text.h"

// Passes the command's own status through, and turns an exception of any type into a printed error
// and kExitFailed.
int CatchEscapedFailure(const std::function<int()>& command) {
    try {
        return command();
    } catch (...) {
        PrintError("cannot go on: " + platform::CurrentExceptionText());
        return kExitFailed;
    }
}
