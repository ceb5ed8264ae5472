// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// A PNG picture compiled into the executable, found by its file's base name
// under res/pictures ("cpu", "running", "icon-32", ...).
struct EmbeddedPicture {
    const unsigned char* data;
    std::size_t size;
};

// Null data when there is no picture of that name.
EmbeddedPicture FindEmbeddedPicture(const std::string& name);
