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

// Answers a text in the user's language, or the text itself when the catalog lacks it.
using Translator = std::string (*)(const char* text);

// The window program installs the toolkit's catalogs here at start. The
// command line installs nothing: its output is read by scripts and stays English.
void SetTranslator(Translator translator);

// The user's language's form of a text the user reads on screen. Never for
// what goes into a file, a score or the command line's output. Workers call it
// too, when they word a failure: the catalogs are loaded before any of them starts.
std::string Translated(const char* text);

// The same for a text with one %s, which is replaced by `value` (a path, a
// name) after the lookup.
std::string Translated(const char* text, const std::string& value);

// The same for a text with several %s, replaced by `values` in turn.
std::string Translated(const char* text, const std::vector<std::string>& values);

// `text` with its %s replaced by `values` in turn; a value's own "%s" stays as it is.
std::string Filled(std::string text, const std::vector<std::string>& values);

}  // namespace platform
