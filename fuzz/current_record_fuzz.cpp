// SPDX-License-Identifier: GPL-3.0-or-later
// ReadCurrentRecord on any current-score file: the first byte picks the
// category, the rest is the file.
#include <cstdlib>

#include "fuzz/scratch_folder.h"
#include "platform/folders/program_folder.h"
#include "results/categories.h"
#include "results/line_limit.h"
#include "results/score_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Category& category = Categories()[data[0] % Categories().size()];
    platform::SetProgramFolder(fuzz::ScratchFolder());
    fuzz::PutFile(category.currentScoreFile, data + 1, size - 1);
    const std::optional<ScoreRecord> record = ReadCurrentRecord(category);
    if (!record || record->counts.size() != static_cast<std::size_t>(category.countLines) ||
        record->description.size() > kMaxLineText)
        std::abort();
    if (ReadCurrentScore(category) != record->score || !CurrentScoreExists(category)) std::abort();
    return 0;
}
