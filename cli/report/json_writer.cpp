// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/json_writer.h"

#include <cmath>
#include <cstdio>

#include "cli/report/json_text.h"

namespace {

// The library would escape a few control characters another way and replace a
// cut sequence by one U+FFFD instead of one per byte: strings keep the
// program's own rule, which its text and metrics writers share.
void Write(const JsonValue& value, const std::string& member, std::string& out) {
    switch (value.type()) {
        case JsonValue::value_t::object: {
            out += '{';
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it != value.begin()) out += ',';
                out += JsonString(it.key()) + ':';
                Write(it.value(), it.key(), out);
            }
            out += '}';
            return;
        }
        case JsonValue::value_t::array:
            out += '[';
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it != value.begin()) out += ',';
                Write(*it, member, out);
            }
            out += ']';
            return;
        case JsonValue::value_t::string:
            out += JsonString(value.get_ref<const std::string&>());
            return;
        case JsonValue::value_t::number_float:
            out += JsonFigure(member, value.get<double>());
            return;
        default:
            out += value.dump();
            return;
    }
}

}  // namespace

std::string JsonText(const JsonValue& value) {
    std::string out;
    Write(value, {}, out);
    return out;
}

std::string JsonFigure(const std::string& member, double value) {
    if (!std::isfinite(value)) return "null";
    char text[40];
    if (member == "efficiency" || member == "p_value")
        std::snprintf(text, sizeof text, "%.4f", value);
    else if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}
