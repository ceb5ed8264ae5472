// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Runs the command and answers its exit status. A failure it did not expect
// (an exception: memory that ran out) unwinds the command, so what it made
// for itself (the run's private folder) is removed on the way, and ends the
// call with one line naming it and kExitFailed, not by an abort.
int CatchEscapedFailure(const std::function<int()>& command);
