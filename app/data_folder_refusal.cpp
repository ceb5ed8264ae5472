// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_folder_refusal.h"

#include <cctype>

#include "platform/data_folder.h"
#include "platform/error_text.h"
#include "platform/translation.h"

// Turns a failed check of the folder named in the environment into one message with the reason and
// a remedy.
std::string DataFolderRefusal() {
    const std::string folder = platform::DataFolderFromEnvironment();
    if (folder.empty()) return {};
    const platform::DataFolderFault fault = platform::CheckDataFolder(folder);
    if (fault.sentence == nullptr) return {};
    std::string text = platform::Translated(fault.sentence, folder);
    // An error number of 0 leaves the sentence without a system reason.
    if (fault.error != 0) text += ": " + platform::ErrorText(fault.error);
    // toupper needs an unsigned char value: a translated sentence may begin with a byte above 127.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + " (" + platform::kDataFolderVariable + ").\n" +
           platform::Translated(N_("Mount or create the folder, or unset the variable."));
}
