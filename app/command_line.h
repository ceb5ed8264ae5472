// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// What the window program does with its own arguments before any display is
// needed: --help and --version are answered on standard output; everything
// else is left to GTK.
enum class CommandLineAnswer { OpenWindow, Help, Version };

CommandLineAnswer AnswerOf(int argc, const char* const* argv);

// The help, in the user's language once the catalogs are loaded.
std::string HelpText();

// What `program` tells the user on standard error about the arguments GTK
// left (those after the program's name): each one, since nobody takes them,
// and where the help is; as GTK's own programs word it. Empty when GTK took
// them all. The window opens all the same.
std::string UnknownArgumentsText(const std::string& program,
                                 const std::vector<std::string>& arguments);
