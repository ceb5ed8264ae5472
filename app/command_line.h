// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What the window program does with its own arguments before any display is
// needed: --help and --version are answered on standard output; everything
// else is left to GTK.
enum class CommandLineAnswer { OpenWindow, Help, Version };

CommandLineAnswer AnswerOf(int argc, const char* const* argv);

std::string HelpText();
