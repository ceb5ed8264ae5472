// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/version_text.h"

#include "kelvo_version.h"

namespace platform {

// Puts the program's name before one long literal: the compiler merges the adjacent pieces before
// the + runs, so the product and version macros must expand to string literals. The text ends with
// a line break.
std::string VersionText(const std::string& programName) {
    return programName + " (" KELVO_PRODUCT_NAME ") " KELVO_VERSION
                         "\n"
                         "Copyright (C) 2026 the " KELVO_PRODUCT_NAME
                         " developers.\n"
                         "License GPLv3+: GNU GPL version 3 or later "
                         "<https://gnu.org/licenses/gpl.html>.\n"
                         "This is free software: you are free to change and redistribute it.\n"
                         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace platform
