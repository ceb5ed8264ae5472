// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/run_length.h"

#include "platform/text/translation.h"

const char kShortRunWarning[] =
    N_("Results obtained in less than 30 seconds\nshould be informally-only.\nYou are advised "
       "not to save them.");

RunLengthReading ReadRunLength(std::string_view text) {
    const std::optional<std::uint64_t> seconds = ParseWholeNumber(text, kRunLengthSeconds);
    // "70000" is digits only yet above 65535, so it reads as too long; "3x" gives no seconds and
    // tooLong false.
    if (!seconds) return {std::nullopt, IsDigitsOnly(text)};
    return {static_cast<std::uint16_t>(*seconds), false};
}
