// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

#include <string>

// Bytes from the system or from a file as a window shows them. They are
// UTF-8 on Linux, but nothing guarantees it: a mount point, a file's line or
// a device name may hold any bytes, and a control given text that does not
// decode shows nothing at all. Each byte that is not part of valid UTF-8 shows
// as a replacement character, the rest as it is.
wxString ShownText(const std::string& bytes);

// What a field that showed `original` gives back: the original bytes while it
// still shows them unchanged, so that a text which is not UTF-8 is kept as it
// was, and the field's text as UTF-8 once the user has changed it.
std::string FieldBytes(const std::string& original, const wxString& shown);
