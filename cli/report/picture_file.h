// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Writes a picture the user asked for with --plot, replacing the file: the
// message that says why it could not be written, or empty.
std::string WritePicture(const std::string& path, const std::string& svg);
