// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/user_language.h"

#include <wx/intl.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <clocale>
#include <limits>

#include "platform/folders/program_folder.h"
#include "platform/text/translation.h"
#include "widgets/translate.h"

namespace {

// An empty text would answer the catalog's header, and one that is not UTF-8
// converts to an empty one: both are shown as they are.
std::string CatalogText(const char* text) {
    const wxString original = wxString::FromUTF8(text);
    return original.empty() ? std::string(text) : _(original).utf8_string();
}

std::string CatalogPluralText(const char* singular, const char* plural, unsigned long count) {
    const wxString one = wxString::FromUTF8(singular);
    const wxString other = wxString::FromUTF8(plural);
    if (one.empty() || other.empty()) return platform::PluralText{singular, plural}.English(count);
    // The toolkit counts in unsigned: a larger count keeps its last six digits,
    // which is all a language's plural rule looks at, and stays large.
    const unsigned n = count <= std::numeric_limits<unsigned>::max()
                           ? static_cast<unsigned>(count)
                           : static_cast<unsigned>(count % 1000000 + 1000000);
    return wxPLURAL(one, other, n).utf8_string();
}

}  // namespace

std::string LocaleFolderOf(const std::string& executableFolder) {
    return platform::FolderOfExecutable(executableFolder) + "/share/locale";
}

void UseUserLanguage() {
    wxUILocale::UseDefault();
    // Score files, databases and result lines are read and written with the
    // C library's number functions: they keep one form in every language.
    std::setlocale(LC_NUMERIC, "C");

    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxString::FromUTF8(
        LocaleFolderOf(platform::FolderOfExecutable(platform::ExecutablePath()))));
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLanguage(wxLANGUAGE_DEFAULT);
    translations->AddStdCatalog();
    translations->AddCatalog(kTextDomain);
    platform::SetTranslator(CatalogText, CatalogPluralText);
}
