// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/translation.h>

// The program's own message catalog.
inline constexpr char kTextDomain[] = "kelvo-benchmark";

// The program's own texts are looked up in its own catalog only: in a
// language it has no translation for, a text that happens to match one of the
// toolkit's (such as "About") stays English like its neighbours.
#undef _
// NOLINTNEXTLINE(bugprone-reserved-identifier): gettext's own name for it.
#define _(text) wxGetTranslation((text), kTextDomain)

// The form of a text for a count, from the program's own catalog likewise.
#undef wxPLURAL
#define wxPLURAL(singular, plural, count) \
    wxGetTranslation((singular), (plural), (count), kTextDomain)
