// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>

// Local time in ISO 8601 with its offset from UTC: "2024-05-17T14:03:09+02:00".
std::string Iso8601LocalTime(std::time_t time);
