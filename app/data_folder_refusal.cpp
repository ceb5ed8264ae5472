// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_folder_refusal.h"

#include <cctype>

#include "platform/data_folder.h"

std::string DataFolderRefusal() {
    const std::string folder = platform::DataFolderFromEnvironment();
    std::string text = folder.empty() ? "" : platform::DataFolderProblem(folder);
    if (text.empty()) return text;
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + " (" + platform::kDataFolderVariable +
           ").\nMount or create the folder, or unset the variable.";
}
