// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// Whether a line is one JSON object.
bool IsJsonObject(const std::string& line);

// Whether the printed object has the shape of the shown one: the same keys in
// the same order and values of the same kind, all the way down. A null, an
// empty object (a map of this machine's own names, such as governors) and the
// notes stand for whatever this machine has there. Answers the first
// difference, or nothing when they agree.
std::optional<std::string> JsonShapeDifference(const std::string& shown,
                                               const std::string& printed);
