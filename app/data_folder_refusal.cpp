// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_folder_refusal.h"

#include <cctype>

#include "platform/folders/data_folder.h"
#include "platform/folders/program_folder.h"
#include "platform/text/error_text.h"
#include "platform/text/translation.h"

namespace {

// The fault as the start of a sentence in the user's language.
std::string FaultSentence(const std::string& folder, const platform::DataFolderFault& fault) {
    std::string text = platform::Translated(fault.sentence, folder);
    // A reason in words wins over the error number, which is used only when there is no reason;
    // with neither, the sentence stands alone.
    if (!fault.reason.empty())
        text += ": " + platform::Translated(fault.reason.c_str());
    else if (fault.error != 0)
        text += ": " + platform::ErrorText(fault.error);
    // toupper is undefined for negative values other than EOF, and a byte of a UTF-8 letter can be
    // negative as a plain char, hence the cast.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

// Checks a folder only when the environment names one; a null sentence in the fault means that
// there is nothing to report. The variable's name follows in brackets, so that the user knows
// which setting to change.
std::string DataFolderRefusal() {
    const std::string folder = platform::DataFolderFromEnvironment();
    if (folder.empty()) return {};
    const platform::DataFolderFault fault = platform::CheckDataFolder(folder);
    if (fault.sentence == nullptr) return {};
    return FaultSentence(folder, fault) + " (" + platform::kDataFolderVariable + ").\n" +
           platform::Translated(N_("Mount or create the folder, or unset the variable."));
}

// Shares its wording with DataFolderRefusal through FaultSentence, but takes the fault from the
// program folder's own check and names the variable as a remedy, not as the cause.
std::string DataFolderNotice() {
    const platform::DataFolderFault fault = platform::ProgramFolderFault();
    if (fault.sentence == nullptr) return {};
    return FaultSentence(platform::ProgramFolder(), fault) + ".\n" +
           platform::Translated(N_("The tests run, but their scores cannot be kept: the Results "
                                   "tab stays empty and nothing can be saved.")) +
           "\n" +
           platform::Translated(N_("Make the folder usable, or name another one in %s."),
                                platform::kDataFolderVariable);
}
