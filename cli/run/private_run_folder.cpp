// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/private_run_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/text/error_text.h"
#include "results/categories.h"
#include "results/current_score_folder.h"

namespace {

std::string TemporaryBase() {
    const char* base = std::getenv("TMPDIR");
    if (base != nullptr && base[0] == '/') return base;
    return "/tmp";
}

}  // namespace

PrivateRunFolder::PrivateRunFolder() {
    std::string pattern = TemporaryBase() + "/kelvo-cli.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        error_ = "cannot make a folder for the run's score in " + TemporaryBase() + ": " +
                 platform::ErrorText(errno);
        return;
    }
    path_ = name.data();
    SetCurrentScoreFolder(path_);
}

// mkdtemp made the folder 0700, so only this user's runs could have put
// anything else there; those names are the run's own.
PrivateRunFolder::~PrivateRunFolder() {
    if (path_.empty()) return;
    Remove(path_);
    SetCurrentScoreFolder({});
}

void PrivateRunFolder::Remove(const std::string& path) {
    for (const Category& category : Categories())
        unlink((path + "/" + category.currentScoreFile).c_str());
    rmdir(path.c_str());
}
