#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/event.h"
#include "platform/uncached_file.h"

// What one run of the hard-disk test works with. The thread function fills it
// with the real disk and clock; tests put their own in.
struct HddTestSetup {
    std::uint16_t index = 1;  // the write rate goes to g_hddCounts[index], the read rate after it
    platform::EventHandle done;
    std::optional<std::string> directory;  // none when the partition letter has no drive
    platform::UncachedFiles* files = nullptr;
    platform::Timestamp (*now)() = platform::Now;
};

// The test file in a drive's root directory.
std::string HddTestFilePath(const std::string& directory);

// Writes the test file until the phase flag, reads it back until its end or
// the stop flag, leaves both rates in bytes per second, deletes the file and
// signals the done event as its last act. A run that could not create or
// reopen its file tells the user and sets g_hddFailed.
void RunHddTest(const HddTestSetup& setup);
