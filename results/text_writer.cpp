#include "results/text_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

TextBuilder& TextBuilder::Text(std::string_view text) {
    bytes_.append(text);
    return *this;
}

TextBuilder& TextBuilder::Number(std::uint32_t value) {
    bytes_.append(std::to_string(value));
    return *this;
}

TextBuilder& TextBuilder::Break() {
    bytes_.append("\r\n");
    return *this;
}

namespace {

bool WriteAll(int file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t moved = write(file, bytes.data() + done, bytes.size() - done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) return false;
        done += static_cast<std::size_t>(moved);
    }
    return true;
}

void CutBackTo(int file, off_t size) {
    while (ftruncate(file, size) != 0 && errno == EINTR) {
    }
}

}  // namespace

// A full disk must not leave a half-written score file behind: a file whose
// write failed is removed, as if it could not have been created.
void WriteTextFile(const std::string& path, const std::string& bytes) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return;
    const bool written = WriteAll(file, bytes);
    if (close(file) != 0 || !written) unlink(path.c_str());
}

// A failed append is cut off again, so that the records before it keep their shape.
void AppendTextFile(const std::string& path, const std::string& bytes) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (file < 0) return;
    struct stat before {};
    if (fstat(file, &before) == 0 && !WriteAll(file, bytes)) CutBackTo(file, before.st_size);
    close(file);
}
