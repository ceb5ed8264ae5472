// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>
#include <string>

// A report as JSON: members stay in the order they were added, so that a
// reader sees what a report is of before its figures.
using JsonValue = nlohmann::ordered_json;

// The value on one line, with the program's rules for JSON text: strings as
// JsonString writes them, figures as JsonFigure does; whole numbers, booleans
// and null as the library writes them.
std::string JsonText(const JsonValue& value);
// The same, as a line of output.
inline std::string JsonLine(const JsonValue& value) { return JsonText(value) + "\n"; }

// The one rule for figures that are not counts: whole ones without a
// fraction, others to three decimals, and null for what is not a number. A
// member named "efficiency" or "p_value" is a ratio and always has four
// decimals.
std::string JsonFigure(const std::string& member, double value);
