// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A folder of the run's own for its current-score file, made for one run of
// kelvo-cli and removed with everything it put there afterwards: a window
// program using the program folder at the same time keeps its own files.
class PrivateRunFolder {
public:
    // Makes the folder under $TMPDIR (else /tmp) and puts it in place of the
    // current-score folder.
    PrivateRunFolder();
    // Removes the current-score files and the folder, and restores the
    // program folder.
    ~PrivateRunFolder();
    PrivateRunFolder(const PrivateRunFolder&) = delete;
    PrivateRunFolder& operator=(const PrivateRunFolder&) = delete;

    bool IsOpen() const { return !path_.empty(); }
    // The reason the folder could not be made.
    const std::string& Error() const { return error_; }

    // Removes what a run's folder holds and the folder: for a run that could
    // not do it itself, such as a copy that was killed.
    static void Remove(const std::string& path);

private:
    std::string path_;
    std::string error_;
};
