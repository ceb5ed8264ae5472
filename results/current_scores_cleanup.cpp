#include "results/current_scores_cleanup.h"

#include <unistd.h>

#include "platform/program_folder.h"
#include "results/categories.h"

void DeleteCurrentScoreFiles() {
    for (const Category& category : Categories())
        unlink(platform::ProgramFilePath(category.currentScoreFile).c_str());
}
