// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

// A small tree of /proc and /sys files in a temporary folder, removed with it.
class FixtureTree {
public:
    FixtureTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-tree-XXXXXX");
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a fixture tree";
        root_ = pattern;
    }
    ~FixtureTree() { std::filesystem::remove_all(root_); }
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    const std::string& Root() const { return root_; }

    // path is absolute inside the tree, e.g. "/proc/stat".
    void File(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(root_ + path).parent_path());
        std::ofstream(root_ + path) << text << "\n";
    }
    // A link at path to the tree's own target, as /sys links to its devices.
    void Link(const std::string& path, const std::string& target) const {
        std::filesystem::create_directories(std::filesystem::path(root_ + path).parent_path());
        std::filesystem::create_directories(root_ + target);
        std::filesystem::create_directory_symlink(root_ + target, root_ + path);
    }

private:
    std::string root_;
};
