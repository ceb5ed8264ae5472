// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_reach.h"

// Reads a text file line by line through one large buffer. A line ends with
// CR LF or a lone LF, either being one line break; all other bytes are kept.
// Lines of any length are read whole, so a long line never splits in two.
class LineReader {
public:
    // Opens the regular file that `path` reaches under `rule` for reading;
    // IsOpen() tells whether that worked, and Error() why not.
    LineReader(const std::string& path, platform::LinkRule rule);

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Holds a shared lock of the file until it is closed, so that an append
    // in progress is waited for rather than read half-done. False when the
    // file is not open or the lock was not had in time.
    bool HoldSharedLock();

    // Goes back to the file's first byte, keeping the file and its lock.
    // False when the file is not open or cannot be read again.
    bool Rewind();

    // True once a read has met the end of the file, as C's feof.
    bool AtEnd() const { return atEnd_; }

    // Reads one line without its break, keeping at most `keep` bytes of it.
    // False when the file had ended and nothing was left to read.
    bool ReadLine(std::string& line, std::size_t keep = std::numeric_limits<std::size_t>::max());

    // Reads and discards one line; false as for ReadLine.
    bool SkipLine();

    // Skips spaces, tabs and line breaks (blank lines included).
    void SkipWhiteSpace();

    // Skips white space, then reads decimal digits: 0 when there are none or
    // when they do not fit in 32 bits.
    std::uint32_t ReadNumber();

private:
    // Makes at least one unread byte available; false at the end of the file.
    bool Fill();

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string error_;
    std::vector<char> buffer_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

// The unsigned decimal number at the start of a text, after its white space:
// 0 when there are no digits or when they do not fit in 32 bits.
std::uint32_t ParseNumber(const std::string& text);
