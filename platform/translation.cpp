// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translation.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<Translator> g_translator{nullptr};

}  // namespace

void SetTranslator(Translator translator) { g_translator.store(translator); }

std::string Translated(const char* text) {
    const Translator translator = g_translator.load();
    return translator ? translator(text) : std::string(text);
}

std::string Translated(const char* text, const std::string& value) {
    std::string translated = Translated(text);
    if (const std::size_t at = translated.find("%s"); at != std::string::npos)
        translated.replace(at, 2, value);
    return translated;
}

}  // namespace platform
