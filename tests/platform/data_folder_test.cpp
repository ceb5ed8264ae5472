// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folders/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/temp_program_folder.h"

namespace {

// A named data folder is used only when it is there and is a folder; the
// answer says what is wrong, and the folder is never created.
TEST(DataFolder, NamesWhatIsWrongWithAFolderAndCreatesNothing) {
    TempProgramFolder scratch;
    const std::string file = scratch.Path() + "/a-file";
    std::ofstream(file) << "x";
    const std::string link = scratch.Path() + "/link";
    ASSERT_EQ(symlink(scratch.Path().c_str(), link.c_str()), 0);
    const struct {
        std::string folder;
        std::string problem;
    } cases[] = {
        {scratch.Path(), ""},
        {link, ""},
        {scratch.Path() + "/missing",
         "the data folder " + scratch.Path() + "/missing does not exist"},
        {scratch.Path() + "/missing/deeper", "does not exist"},
        {file, "the data folder " + file + " is not a folder"},
        {file + "/below", "cannot be reached: Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string problem = platform::DataFolderProblem(c.folder);
        if (c.problem.empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() + "/missing"));
}

}  // namespace
