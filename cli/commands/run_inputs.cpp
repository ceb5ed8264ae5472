// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/run_inputs.h"

#include <optional>

#include "platform/files/file_identity.h"
#include "platform/folders/program_folder.h"
#include "results/categories.h"

namespace {

// Finds out whether an output path leads to a file that the run reads. RunInputAt identifies the
// output once and compares it with the database and current-score file of each category, answering
// with the first match. Inodes are compared instead of path text, so another spelling or a hard
// link is still recognised.
bool Reaches(const platform::FileIdentity& target, const std::string& path) {
    const std::optional<platform::FileIdentity> file = platform::IdentityReached(path);
    // An input that cannot be identified, such as a score file not there yet, counts as no match.
    return file && file->SameInode(target);
}

}  // namespace

// An output that does not exist yet cannot be any of them.
std::string RunInputAt(const std::string& path) {
    const std::optional<platform::FileIdentity> target = platform::IdentityReached(path);
    if (!target) return {};
    for (const Category& category : Categories()) {
        const std::string database = platform::ProgramFilePath(category.databaseFile);
        if (Reaches(*target, database))
            return "it is the " + std::string(category.name) + " database " + database +
                   ", which this command reads";
        const std::string score = platform::ProgramFilePath(category.currentScoreFile);
        if (Reaches(*target, score))
            return "it is the " + std::string(category.name) + " current-score file " + score +
                   ", which this command reads";
    }
    return {};
}
