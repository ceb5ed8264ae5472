// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/iso_time.h"

std::string Iso8601LocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[40];
    if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local) == 0) return {};
    // strftime writes the offset as +hhmm; ISO 8601's extended form has +hh:mm.
    std::string iso = text;
    iso.insert(iso.size() - 2, ":");
    return iso;
}
