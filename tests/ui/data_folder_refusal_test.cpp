// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_folder_refusal.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "support/temp_program_folder.h"

namespace {

// The window program starts with a shared folder that serves, or with none
// named; any other ends it with a sentence that names the folder, the fault
// and the variable.
TEST(DataFolderRefusal, NamesTheFolderTheFaultAndTheVariable) {
    TempProgramFolder scratch;
    const std::string file = scratch.Path() + "/a-file";
    std::ofstream(file) << "x";
    const std::string advice =
        " (KELVO_DATA_DIR).\nMount or create the folder, or unset the variable.";
    const struct {
        const char* value;  // null: unset
        std::string refusal;
    } cases[] = {
        {nullptr, ""},
        {"", ""},
        {scratch.Path().c_str(), ""},
        {"/nonexistent/kelvo-share",
         "The data folder /nonexistent/kelvo-share does not exist" + advice},
        {file.c_str(), "The data folder " + file + " is not a folder" + advice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            setenv("KELVO_DATA_DIR", c.value, 1);
        else
            unsetenv("KELVO_DATA_DIR");
        EXPECT_EQ(DataFolderRefusal(), c.refusal);
    }
    unsetenv("KELVO_DATA_DIR");
}

}  // namespace
