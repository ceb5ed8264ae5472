// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/chooser_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "support/temp_program_folder.h"
#include "ui_test.h"

namespace {

namespace fs = std::filesystem;

// A home of its own, with or without an XDG documents folder configured.
class ChooserFolder : public testing::Test {
protected:
    void SetUp() override {
        // getenv returns null for an unset variable, which must not reach std::string. An unset
        // XDG_CONFIG_HOME is kept as an empty string, and TearDown takes that as the sign to unset
        // it again.
        savedHome = getenv("HOME") ? getenv("HOME") : "";
        savedConfig = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        // The stream in ConfigureDocuments creates a file but no folders, so .config has to exist
        // first.
        fs::create_directories(home + "/.config");
    }
    void TearDown() override {
        setenv("HOME", savedHome.c_str(), 1);
        if (savedConfig.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    }
    void ConfigureDocuments(const std::string& value) const {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything reads it.
        std::ofstream(home + "/.config/user-dirs.dirs")
            << "XDG_DOCUMENTS_DIR=\"" << value << "\"\n";
    }

    // Members are initialised in the order they are declared, so scratch must stay above home.
    TempProgramFolder scratch;
    const std::string home = scratch.Path();
    std::string savedHome, savedConfig;
};

TEST_F(ChooserFolder, TheLastFolderElseTheDocumentsElseHomeNeverTheWorkingDirectory) {
    // Documents configured but missing: home.
    ConfigureDocuments("$HOME/Dokumente");
    EXPECT_EQ(ChooserStartFolder(), home);
    // Only the folder is new, the configuration is unchanged, so its existence is checked at each
    // call.
    fs::create_directory(home + "/Dokumente");
    EXPECT_EQ(ChooserStartFolder(), home + "/Dokumente");

    fs::create_directory(home + "/runs");
    // The file itself is never created; only its folder counts.
    RememberChosenFile(home + "/runs/nightly.kvr");
    EXPECT_EQ(ChooserStartFolder(), home + "/runs");
    // A remembered folder that has gone gives way to the documents again.
    fs::remove(home + "/runs");
    EXPECT_EQ(ChooserStartFolder(), home + "/Dokumente");
    EXPECT_NE(ChooserStartFolder(), fs::current_path().string());
}

}  // namespace
