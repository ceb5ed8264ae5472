// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <cstring>

// Picks out the options the program answers itself and supplies the help text; both functions only
// return values, and the caller prints. The first match in order decides, so "--version --help"
// gives Version. Unknown arguments are passed over, not refused.
CommandLineAnswer AnswerOf(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // "--" ends the options: what follows is nobody's option.
        if (std::strcmp(argv[i], "--") == 0) break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return CommandLineAnswer::Help;
        if (std::strcmp(argv[i], "--version") == 0) return CommandLineAnswer::Version;
    }
    return CommandLineAnswer::OpenWindow;
}

// The text ends in its own newline because the caller prints it with fputs, which adds none.
std::string HelpText() {
    return "Usage: kelvo-benchmark [OPTION]... [GTK-OPTION]...\n"
           "Time the CPU, the FPU, 2D drawing and a disk of this machine, and compare\n"
           "the scores with those of a reference database.\n"
           "\n"
           "  -h, --help     display this help and exit\n"
           "  --version      output version information and exit\n"
           "\n"
           "Other options are GTK's own, such as --display=DISPLAY (see gtk-options(7)).\n"
           "kelvo-cli(1) runs the same tests from the command line.\n";
}
