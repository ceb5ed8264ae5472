// SPDX-License-Identifier: GPL-3.0-or-later
// ReadResultsFile on any bytes a user might pick in the load dialog.
#include <cstdlib>

#include "fuzz/scratch_folder.h"
#include "results/categories.h"
#include "results/line_limit.h"
#include "results/score_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::PutFile("loaded.kvr", data, size);
    for (const Category& category : Categories()) {
        const ResultsFileAnswer answer = ReadResultsFile(path, category.name);
        if (answer.status == ResultsFileStatus::CannotOpen) std::abort();
        // Whatever the file holds, the description stays one line of the limit.
        if (answer.description.size() > kMaxLineText) std::abort();
        if (answer.status != ResultsFileStatus::Ok &&
            (answer.score != 0 || !answer.description.empty()))
            std::abort();
    }
    return 0;
}
