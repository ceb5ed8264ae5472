// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where the message catalogs of an install whose executables are in
// executableFolder live: "/usr/bin" gives "/usr/share/locale". A build tree
// keeps its compiled catalogs at the same place relative to its bin/.
std::string LocaleFolderOf(const std::string& executableFolder);

// Sets up the user's locale for the toolkit, GTK's dialogs and the program's
// own texts, and loads the catalogs of the user's language. Numbers keep the
// C locale's form, so that nothing written to or read from a file changes.
void UseUserLanguage();
