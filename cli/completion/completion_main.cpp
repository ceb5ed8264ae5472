// SPDX-License-Identifier: GPL-3.0-or-later
// kelvo-completions SHELL OUTPUT: writes kelvo-cli's completion script for
// bash, zsh or fish, made from the option table, to OUTPUT. The build runs it.
#include <cstdio>
#include <exception>
#include <string>

#include "cli/completion/completion_scripts.h"
#include "platform/files/replace_file.h"

namespace {

std::string ScriptFor(const std::string& shell, const CompletionModel& model) {
    if (shell == "bash") return BashScript(model);
    if (shell == "zsh") return ZshScript(model);
    if (shell == "fish") return FishScript(model);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: kelvo-completions bash|zsh|fish OUTPUT\n", stderr);
        return 2;
    }
    try {
        const std::string script = ScriptFor(argv[1], BuildCompletionModel());
        if (script.empty()) {
            std::fprintf(stderr, "kelvo-completions: no such shell: %s\n", argv[1]);
            return 2;
        }
        const std::string problem =
            platform::ReplaceFile(argv[2], script, platform::LinkRule::Never);
        if (problem.empty()) return 0;
        std::fprintf(stderr, "kelvo-completions: %s: %s\n", argv[2], problem.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvo-completions: %s\n", e.what());
        return 1;
    }
}
