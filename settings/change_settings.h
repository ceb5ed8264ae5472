// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bench/page_view.h"

// What the settings dialog gives back on OK.
struct SettingsChoice {
    std::uint32_t duration = 0;  // seconds, as typed
    std::string partition;       // the selected entry's text, empty when none
};

// Steps 3 and 4 of the Change command: on OK the run length (at most 65,535
// seconds) and the partition letter (kept when no entry was selected) are
// stored, and the HDD list starts afresh with the new partition line and no
// results; in any case the settings list is rebuilt.
void ApplySettingsOutcome(const std::optional<SettingsChoice>& ok, PageView& view);
