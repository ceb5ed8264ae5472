// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/uncached_file.h"
#include "platform/system/clock.h"
#include "platform/threads/event.h"

// What one run of the hard-disk test works with. The thread function fills it
// with the real disk and clock; tests put their own in.
struct HddTestSetup {
    std::uint16_t index = 1;  // the write rate goes to g_hddCounts[index], the read rate after it
    platform::EventHandle done;
    char letter = 'C';                     // the partition, named when it has no drive
    std::optional<std::string> directory;  // none when the partition letter has no drive
    platform::UncachedFiles* files = nullptr;
    platform::Timestamp (*now)() = platform::Now;
};

// The test file in a drive's root directory.
std::string HddTestFilePath(const std::string& directory);

// Creates the test file, writes it until the phase flag, reads it back until
// its end or the stop flag, holding it throughout, leaves both rates in bytes
// per second, deletes the file and signals the done event as its last act. A
// run that could not create its file, write to it or read it back, or whose
// file ran out before a phase could be timed, tells the user which file and
// why, and sets g_runFailed.
void RunHddTest(const HddTestSetup& setup);
