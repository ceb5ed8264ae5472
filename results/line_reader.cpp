// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/files/file_lock.h"

namespace {

// Reads a file through one buffer in which the bytes from next_ up to end_ are still unread. Fill
// fetches more only when those are used up, and the reading methods call it as they go, so a line
// or number may span several refills. atEnd_ is set by a fetch that brings no bytes, and from then
// on Fill answers false until Rewind clears it.
constexpr std::size_t kBufferSize = 1 << 20;

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one digit to a number, marking it as too large once it passes 32 bits.
void AddDigit(std::uint64_t& value, bool& tooLarge, char digit) {
    value = value * 10 + static_cast<unsigned>(digit - '0');
    if (value > 0xFFFFFFFFu) {
        tooLarge = true;
        // Starting again from 0 keeps the 64-bit value from overflowing however many digits
        // follow, while the mark stays set. 4294967295 still fits; 4294967296 is marked at its
        // last digit.
        value = 0;
    }
}

// A buffer as large as the file, within limits: a small file costs little
// and a large one is read in large pieces.
std::size_t BufferSizeFor(const struct stat& info) {
    const auto size = static_cast<std::size_t>(info.st_size) + 1;
    // A file of 100 bytes gets a buffer of 4096, one of 5000 gets 5001, and one of several
    // megabytes gets kBufferSize.
    return std::clamp<std::size_t>(size, 4096, kBufferSize);
}

}  // namespace

// Regular files only: a device such as /dev/zero is one endless line, and a
// pipe would block the opener until someone writes to it.
LineReader::LineReader(const std::string& path, platform::LinkRule rule) {
    const int fd = platform::OpenReachedFile(path, rule, O_RDONLY, error_);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) == 0) file_.reset(fdopen(fd, "rb"));
    // Once fdopen succeeds the stream owns the descriptor and closes it; without a stream it has
    // to be closed by hand.
    if (!file_) {
        close(fd);
        return;
    }
    // Pieces are already read into buffer_, so a second buffer inside the stream would only add a
    // copy.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    buffer_.resize(BufferSizeFor(info));
}

bool LineReader::HoldSharedLock() {
    return file_ && platform::LockWithin(fileno(file_.get()), platform::LockKind::Shared);
}

bool LineReader::Rewind() {
    if (!file_ || std::fseek(file_.get(), 0, SEEK_SET) != 0) return false;
    std::clearerr(file_.get());
    // Drops the buffered bytes, which belong to the old position.
    next_ = end_ = 0;
    atEnd_ = false;
    return true;
}

bool LineReader::Fill() {
    if (next_ < end_) return true;
    if (!file_ || atEnd_) return false;
    next_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
    if (end_ == 0) atEnd_ = true;
    return end_ > 0;
}

bool LineReader::ReadLine(std::string& line, std::size_t keep) {
    line.clear();
    // Only a file with nothing left answers false; a last line without a break still counts as a
    // line. After a last line that has its break, AtEnd() stays false until another read is tried.
    if (!Fill()) return false;
    std::size_t length = 0;
    bool lastWasCr = false;
    while (Fill()) {
        const char* start = buffer_.data() + next_;
        const std::size_t available = end_ - next_;
        const void* found = std::memchr(start, '\n', available);
        const std::size_t piece =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - start) : available;
        if (line.size() < keep) line.append(start, std::min(piece, keep - line.size()));
        // Kept across refills: the CR may end one buffer and its LF start the next, where the
        // piece is empty.
        if (piece > 0) lastWasCr = start[piece - 1] == '\r';
        length += piece;
        next_ += piece;
        if (found) {
            ++next_;
            // The CR is in `line` only if the whole line was kept. With `keep` 3, "abcde\r\n"
            // gives "abc" and nothing is removed.
            if (lastWasCr && line.size() == length) line.pop_back();
            return true;
        }
    }
    return true;
}

bool LineReader::SkipLine() {
    if (!Fill()) return false;
    while (Fill()) {
        const char* start = buffer_.data() + next_;
        const void* found = std::memchr(start, '\n', end_ - next_);
        if (found) {
            next_ += static_cast<const char*>(found) - start + 1;
            return true;
        }
        next_ = end_;
    }
    return true;
}

void LineReader::SkipWhiteSpace() {
    while (Fill() && IsWhiteSpace(buffer_[next_])) ++next_;
}

// The first byte that is not a digit stays unread: "12ab" gives 12 and leaves "ab". A number that
// is too large is still consumed to its last digit.
std::uint32_t LineReader::ReadNumber() {
    SkipWhiteSpace();
    std::uint64_t value = 0;
    bool tooLarge = false;
    while (Fill() && IsDigit(buffer_[next_])) AddDigit(value, tooLarge, buffer_[next_++]);
    return tooLarge ? 0 : static_cast<std::uint32_t>(value);
}

// Follows the rules of ReadNumber on text in memory: " 42x" gives 42, "-5" gives 0.
std::uint32_t ParseNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    std::uint64_t value = 0;
    bool tooLarge = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) AddDigit(value, tooLarge, text[i]);
    return tooLarge ? 0 : static_cast<std::uint32_t>(value);
}
