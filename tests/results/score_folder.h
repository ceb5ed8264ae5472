#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/program_folder.h"

// A fresh, empty program folder for every test, removed afterwards.
class ScoreFolderTest : public testing::Test {
   protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-results-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        platform::SetProgramFolder(folder_);
    }

    void TearDown() override {
        platform::SetProgramFolder("");
        std::filesystem::remove_all(folder_);
    }

    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

    std::string Contents(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }

    std::string folder_;
};
