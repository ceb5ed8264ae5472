// SPDX-License-Identifier: GPL-3.0-or-later
// The build step that makes the shipped databases: the records measured for
// the project, then the contributed ones that pass the checker.
#include <cstdio>

#include "results/database_merge.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SHIPPED_FOLDER CONTRIBUTIONS_FOLDER OUTPUT_FOLDER\n",
                     argv[0]);
        return 2;
    }
    const std::vector<std::string> refusals = MergeContributions(argv[1], argv[2], argv[3]);
    for (const std::string& refusal : refusals)
        std::fprintf(stderr, "contributed record refused: %s\n", refusal.c_str());
    return refusals.empty() ? 0 : 1;
}
