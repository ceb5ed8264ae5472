// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/translation.h"

#include <atomic>
#include <cctype>

namespace platform {
namespace {

// Looks a text up through the installed function, or keeps the English form while that pointer is
// null, and then puts the values in. The lookup comes first, so a translation may reorder its
// directives and the values are not looked up themselves.
std::atomic<Translator> g_translator{nullptr};
std::atomic<PluralTranslator> g_pluralTranslator{nullptr};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The value a directive at `text[at]` (just past its %) names, and its length:
// "s" names the next one in turn, "2$s" the second. Zero length: no directive.
struct Directive {
    std::size_t value = 0;
    std::size_t length = 0;
};

Directive DirectiveAt(const std::string& text, std::size_t at, std::size_t& nextInTurn) {
    // Only a plain %s advances the turn: "%2$s of %s" with the values a and b gives "b of a".
    if (at < text.size() && text[at] == 's') return {nextInTurn++, 1};
    std::size_t end = at;
    std::size_t number = 0;
    // Stopping once the number reaches 1000 keeps a long run of digits from overflowing; the
    // digits left over then fail the "$s" test.
    while (end < text.size() && IsDigit(text[end]) && number < 1000)
        number = number * 10 + static_cast<std::size_t>(text[end++] - '0');
    // Numbering starts at 1, so "%0$s" is no directive; number - 1 would wrap round.
    if (end == at || number == 0 || text.compare(end, 2, "$s") != 0) return {};
    return {number - 1, end + 2 - at};
}

}  // namespace

void SetTranslator(Translator translator, PluralTranslator pluralTranslator) {
    g_translator.store(translator);
    g_pluralTranslator.store(pluralTranslator);
}

std::string Translated(const char* text) {
    const Translator translator = g_translator.load();
    return translator ? translator(text) : std::string(text);
}

std::string Translated(const char* text, const std::string& value) {
    return Filled(Translated(text), {value});
}

std::string Translated(const char* text, const std::vector<std::string>& values) {
    return Filled(Translated(text), values);
}

std::string TranslatedPlural(PluralText text, unsigned long count,
                             const std::vector<std::string>& values) {
    const PluralTranslator translator = g_pluralTranslator.load();
    return Filled(translator ? translator(text.singular, text.plural, count)
                             : std::string(text.English(count)),
                  values);
}

std::string Filled(const std::string& text, const std::vector<std::string>& values) {
    std::string filled;
    std::size_t nextInTurn = 0;
    std::size_t from = 0;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', from)) {
        filled.append(text, from, at - from);
        // Both signs are copied and skipped together, or the second one in "%%s" would start a
        // directive.
        if (text.compare(at, 2, "%%") == 0) {
            filled += "%%";
            from = at + 2;
            continue;
        }
        const Directive directive = DirectiveAt(text, at + 1, nextInTurn);
        if (directive.length != 0 && directive.value < values.size()) {
            // The search goes on in `text`, not in `filled`, so directives inside a value are not
            // expanded.
            filled += values[directive.value];
            from = at + 1 + directive.length;
        } else {
            // With no directive or no value for it, only the % is copied here; what follows it
            // goes out as ordinary text.
            filled += '%';
            from = at + 1;
        }
    }
    return filled.append(text, from, std::string::npos);
}

}  // namespace platform
