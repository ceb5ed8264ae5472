// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>

// "Running CPU tests, 2 threads...  12 / 30 s [#####.....]", fitted to a terminal width.
std::string ProgressLineText(const std::string& status, unsigned elapsed, unsigned total,
                             unsigned width);

// The one-line progress display of a run on a terminal: redrawn in place,
// erased before anything else is printed and when the run is over.
class ProgressLine {
public:
    explicit ProgressLine(std::FILE* terminal) : terminal_(terminal) {}

    void Draw(const std::string& status, unsigned elapsed, unsigned total);
    void Erase();

private:
    unsigned TerminalWidth() const;

    std::FILE* terminal_;
    bool shown_ = false;
};
