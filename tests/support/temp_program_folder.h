// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/folders/program_folder.h"

// A fresh, empty folder that stands in for the program folder while it lives.
class TempProgramFolder {
public:
    TempProgramFolder() {
        // mkdtemp writes the real name over the six X's, so it needs a writable buffer and
        // `pattern` is the path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-test-XXXXXX");
        // A constructor can't use ASSERT_*, which returns a value expression, so this records a
        // failure and goes on.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary program folder";
        path_ = pattern;
        platform::SetProgramFolder(path_);
    }
    ~TempProgramFolder() {
        platform::SetProgramFolder("");
        std::filesystem::remove_all(path_);
    }
    // A copy would delete the same folder a second time.
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
