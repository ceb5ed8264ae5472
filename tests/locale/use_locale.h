// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>

#include "app/user_language.h"

inline constexpr char kGerman[] = "de_DE.UTF-8";

// Starts the window program's language set-up again, as if it ran in `name`.
inline void UseLocale(const char* name) {
    unsetenv("LANGUAGE");
    setenv("LC_ALL", name, 1);
    UseUserLanguage();
}
