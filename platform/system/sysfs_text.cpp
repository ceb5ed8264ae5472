// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/sysfs_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

namespace platform {

std::string UnderRoot(const std::string& root, const std::string& path) {
    if (root.empty() || root == "/") return path;
    return root.back() == '/' ? root.substr(0, root.size() - 1) + path : root + path;
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit) {
    // Non-blocking and not through a link: a fixture tree or a strange system
    // may hold a pipe, a device or a link to one here. The kernel's own files
    // are all regular ones.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0) {
                close(fd);
                return std::nullopt;
            }
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() >= limit) break;
    }
    close(fd);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

std::optional<std::uint64_t> ReadNumberFile(const std::string& path) {
    const auto text = ReadSmallFile(path);
    return text ? DecimalOf(*text) : std::nullopt;
}

std::vector<std::string> FieldsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

std::optional<std::uint64_t> DecimalOf(const std::string& text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

std::vector<unsigned> CpuListOf(const std::string& text) {
    // More CPUs than any system has: a damaged list must not make us loop for long.
    constexpr std::uint64_t kMostCpus = 65536;
    std::vector<unsigned> cpus;
    std::istringstream in(text);
    for (std::string range; std::getline(in, range, ',');) {
        const std::size_t dash = range.find('-');
        const auto first = DecimalOf(range.substr(0, dash));
        const auto last = dash == std::string::npos ? first : DecimalOf(range.substr(dash + 1));
        if (!first || !last || *last < *first || *last >= kMostCpus) continue;
        // Nor may ranges repeated over and over.
        for (std::uint64_t cpu = *first; cpu <= *last && cpus.size() < kMostCpus; ++cpu)
            cpus.push_back(static_cast<unsigned>(cpu));
    }
    return cpus;
}

}  // namespace platform
