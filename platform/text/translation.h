// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Marks one of the program's own texts for the message catalog where it is
// stored (a table, a constant); Translated() turns it into the user's language
// where it is shown. The toolkit's headers define the same macro.
#ifndef N_
#define N_(text) text
#endif

namespace platform {

// A text that names a count, with its English forms for one and for any other
// count. The catalog holds as many forms as the user's language has.
struct PluralText {
    const char* singular;
    const char* plural;

    // The English form for `count`: the command line's and the files' wording.
    const char* English(unsigned long count) const { return count == 1 ? singular : plural; }
};

}  // namespace platform

// Marks a text and its plural for the catalog where they are stored, as N_ does one text.
#define NP_(singular, plural) (::platform::PluralText{singular, plural})

namespace platform {

// Answers a text in the user's language, or the text itself when the catalog lacks it.
using Translator = std::string (*)(const char* text);
// Answers the form of a text for `count` in the user's language, or the English one.
using PluralTranslator = std::string (*)(const char* singular, const char* plural,
                                         unsigned long count);

// The window program installs the toolkit's catalogs here at start. The
// command line installs nothing: its output is read by scripts and stays English.
void SetTranslator(Translator translator, PluralTranslator pluralTranslator);

// The user's language's form of a text the user reads on screen. Never for
// what goes into a file, a score or the command line's output. Workers call it
// too, when they word a failure: the catalogs are loaded before any of them starts.
std::string Translated(const char* text);

// The same for a text with one %s, which is replaced by `value` (a path, a
// name) after the lookup.
std::string Translated(const char* text, const std::string& value);

// The same for a text with several values, filled as Filled() does.
std::string Translated(const char* text, const std::vector<std::string>& values);

// The user's language's form of `text` for `count`, its values filled as Filled() does.
std::string TranslatedPlural(PluralText text, unsigned long count,
                             const std::vector<std::string>& values = {});

// `text` with `values` put in: %1$s is the first value, %2$s the second and
// so on, in whatever order a translation puts them; each plain %s takes the
// next value in turn. A value's own "%s" stays as it is, and so does %%.
std::string Filled(const std::string& text, const std::vector<std::string>& values);

}  // namespace platform
