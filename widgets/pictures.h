// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

#include <string>

// The pictures compiled into the executable.
wxBitmap EmbeddedBitmap(const std::string& name);

// The application icon at every size we ship.
wxIconBundle ApplicationIcons();
