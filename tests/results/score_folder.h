// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_program_folder.h"

// A fresh, empty program folder for every test, removed afterwards.
class ScoreFolderTest : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

    // Binary mode keeps CR LF as it is. A file that cannot be opened gives an empty string.
    std::string Contents(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Replaces an existing file; the temporary stream closes at the end of the statement, so the
    // bytes can be read at once.
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }

    TempProgramFolder programFolder_;
    // Must stay declared after programFolder_, because members are initialised in that order.
    const std::string folder_ = programFolder_.Path();
};
