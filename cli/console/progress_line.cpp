// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Formats a run's status, seconds and bar to the terminal's width and redraws them in place. Draw
// asks for the width each time, so a resized terminal is followed, and notes that a line is shown,
// which Erase checks before clearing it.
constexpr unsigned kDefaultWidth = 80;
constexpr unsigned kWidestBar = 30;
constexpr unsigned kNarrowestBar = 5;

}  // namespace

std::string ProgressLineText(const std::string& status, unsigned elapsed, unsigned total,
                             unsigned width) {
    // Capping keeps an overrun at "30 / 30 s" and `filled` within `bar`; otherwise the unsigned
    // `bar - filled` would wrap.
    const unsigned shown = std::min(elapsed, total);
    const std::string seconds = std::to_string(shown) + " / " + std::to_string(total) + " s ";
    // One column stays free: a line that fills the terminal wraps on some of them.
    const unsigned room = width > seconds.size() + 3 ? width - seconds.size() - 3 : 0;
    std::string prefix = status + "  ";
    // The status gives way before the bar: 40 columns with "12 / 30 s " leave 27, too few for a
    // 25-character prefix and 5 of bar.
    if (room < prefix.size() + kNarrowestBar) prefix.clear();
    const unsigned bar =
        std::min<unsigned>(kWidestBar, room - std::min<unsigned>(room, prefix.size()));
    if (bar < kNarrowestBar) return prefix + seconds;
    // The product is taken in 64 bits so that it cannot overflow; a total of 0 gives a full bar
    // instead of a division by zero.
    const unsigned filled =
        total == 0 ? bar : static_cast<unsigned>(std::uint64_t{shown} * bar / total);
    return prefix + seconds + "[" + std::string(filled, '#') + std::string(bar - filled, '.') + "]";
}

unsigned ProgressLine::TerminalWidth() const {
    winsize size{};
    if (ioctl(fileno(terminal_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return kDefaultWidth;
}

void ProgressLine::Draw(const std::string& status, unsigned elapsed, unsigned total) {
    // The carriage return goes back to the line's start, and the escape clears what a longer
    // earlier text left behind.
    std::fprintf(terminal_, "\r%s\x1b[K",
                 ProgressLineText(status, elapsed, total, TerminalWidth()).c_str());
    std::fflush(terminal_);
    shown_ = true;
}

void ProgressLine::Erase() {
    if (!shown_) return;
    std::fputs("\r\x1b[K", terminal_);
    std::fflush(terminal_);
    shown_ = false;
}
