// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/standard_output.h"

#include <stdio_ext.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <streambuf>

#include "cli/options/cli_messages.h"
#include "cli/options/exit_status.h"
#include "platform/text/error_text.h"

namespace {

// The stream drops its buffer when a write fails, so a later flush may
// succeed: the reason is kept from the first failure.
int g_firstError = 0;

void KeepError(int error) {
    if (g_firstError == 0) g_firstError = error;
}

class StandardOutputBuffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        WriteStandardOutput(std::string(text, static_cast<std::size_t>(size)));
        return size;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            WriteStandardOutput(std::string(1, traits_type::to_char_type(c)));
        return traits_type::not_eof(c);
    }
    int sync() override {
        FlushStandardOutput();
        return 0;
    }
};

}  // namespace

void TreatBrokenPipeAsWriteError() { std::signal(SIGPIPE, SIG_IGN); }

void WriteStandardOutput(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) KeepError(errno);
}

std::ostream& StandardOutputStream() {
    static StandardOutputBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

void FlushStandardOutput() {
    if (std::fflush(stdout) != 0) KeepError(errno);
}

int FinishStandardOutput(int status) {
    const bool lostEarlier = std::ferror(stdout) != 0;
    const bool pending = __fpending(stdout) != 0;
    // A descriptor closed from the start loses nothing when nothing was written.
    if (std::fclose(stdout) != 0 && (pending || errno != EBADF)) KeepError(errno);
    if (!lostEarlier && g_firstError == 0) return status;
    std::string message = "cannot write to standard output";
    if (g_firstError != 0) message += ": " + platform::ErrorText(g_firstError);
    PrintError(message);
    return status == kExitDone ? kExitFailed : status;
}
