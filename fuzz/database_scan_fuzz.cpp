// SPDX-License-Identifier: GPL-3.0-or-later
// ScanDatabase on any reference database: the first byte picks the category
// (its count lines differ), the rest is the file.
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
    fuzz::PutFile(category.databaseFile, data + 1, size - 1);
    std::uint32_t visits = 0;
    const std::uint32_t records =
        ScanDatabase(category, [&visits](const std::string& description, std::uint32_t) {
            ++visits;
            // The line break became one space after at most a line's text.
            if (description.empty() || description.back() != ' ' ||
                description.size() > kMaxLineText + 1)
                std::abort();
        });
    // Every record holds at least a description line, so no more records than line breaks + 1.
    std::size_t lines = 1;
    for (std::size_t i = 1; i < size; ++i) lines += data[i] == '\n';
    if (records != visits || records > lines) std::abort();
    return 0;
}
