// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

// Standard output is checked at the end: a full disk, a closed descriptor or
// a reader that has gone away is a failure of the call. A closed pipe is such
// a write error rather than a signal, so what was done before the report (a
// results file) is never lost to it.
void TreatBrokenPipeAsWriteError();

// Writes the text to standard output, keeping the reason of the first
// failure for the end: every report goes through here or the reason is lost.
void WriteStandardOutput(const std::string& text);

// A stream whose writes and flushes are WriteStandardOutput's and
// FlushStandardOutput's, for the reports written to a stream.
std::ostream& StandardOutputStream();

// Flushes standard output, keeping the reason of the first failure for the end.
void FlushStandardOutput();

// Flushes and closes standard output; when anything written to it was lost,
// says so and why on standard error and answers a failure in place of success.
int FinishStandardOutput(int status);
