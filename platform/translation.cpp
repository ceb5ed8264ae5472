// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translation.h"

#include <atomic>

namespace platform {
namespace {

// Looks a text up through one process-wide function pointer, then fills its %s places. The pointer
// is atomic, so threads may load it while another stores it; while it is null, lookups return the
// text itself.
std::atomic<Translator> g_translator{nullptr};

}  // namespace

void SetTranslator(Translator translator) { g_translator.store(translator); }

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

std::string Filled(std::string text, const std::vector<std::string>& values) {
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = text.find("%s", from);
        // Surplus values are dropped; surplus %s stay in the text.
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        // "%s to %s" with "a%s" and "b": the search resumes at 3, giving "a%s to b".
        from = at + value.size();
    }
    return text;
}

}  // namespace platform
