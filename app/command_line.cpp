// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <cstring>

#include "platform/text/translation.h"

// Sorts out the command line in two steps. AnswerOf scans the raw arguments for a request that can
// be answered without a window, and UnknownArgumentsText later words a complaint about each
// argument still left over. Both stop looking for options at "--". Nothing is printed here: the
// functions return a value or a text, and the caller chooses the stream.
CommandLineAnswer AnswerOf(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // "--" ends the options: what follows is nobody's option.
        if (std::strcmp(argv[i], "--") == 0) break;
        // The first match decides: "--version --help" gives Version. Words must match whole, so
        // "--help=x" is passed over.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return CommandLineAnswer::Help;
        if (std::strcmp(argv[i], "--version") == 0) return CommandLineAnswer::Version;
    }
    return CommandLineAnswer::OpenWindow;
}

std::string HelpText() {
    return platform::Translated(
               N_("Usage: kelvo-benchmark [OPTION]... [GTK-OPTION]...\n"
                  "Time the CPU, the FPU, 2D drawing and a disk of this machine, and compare\n"
                  "the scores with those of a reference database.\n")) +
           "\n" +
           platform::Translated(N_("  -h, --help     display this help and exit\n"
                                   "  --version      output version information and exit\n")) +
           "\n" +
           platform::Translated(
               N_("Other options are GTK's own, such as --display=DISPLAY (see gtk-options(7)).\n"
                  "kelvo-cli(1) runs the same tests from the command line.\n"));
}

// Only the first "--" is dropped silently; a second one is reported as an unexpected argument.
std::string UnknownArgumentsText(const std::string& program,
                                 const std::vector<std::string>& arguments) {
    std::string text;
    bool options = true;
    for (const std::string& argument : arguments) {
        if (options && argument == "--") {
            options = false;
            continue;
        }
        // A lone "-" counts as an argument, hence the size test. "-x" is an unknown option, but
        // after "--" the same "-x" is an unexpected argument.
        const bool option = options && argument.size() > 1 && argument[0] == '-';
        text += program + ": " +
                platform::Translated(
                    option ? N_("Unknown option %s") : N_("Unexpected argument %s"), argument) +
                "\n";
    }
    // Also the case when "--" was the only argument: no complaint, so no hint about the help
    // either.
    if (text.empty()) return text;
    return text +
           platform::Translated(
               N_("Run '%s --help' to see a full list of available command line options."),
               program) +
           "\n";
}
