// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/display_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/system/sysfs_text.h"

namespace platform {

namespace {

// The list of this network namespace's sockets can be long on a desktop.
constexpr std::size_t kSocketListLimit = 8 << 20;
// The Flags column's bit of a listening socket (__SO_ACCEPTCON).
constexpr unsigned long kListening = 0x10000;

// Read from the kernel's list rather than by connecting: a connection, even
// one closed at once, is a client the server has to accept.
bool AbstractSocketListens(const std::string& name) {
    const auto list = ReadSmallFile("/proc/net/unix", kSocketListLimit);
    if (!list) return false;
    std::istringstream in(*list);
    // "Num: RefCount Protocol Flags Type St Inode Path", the abstract names with a leading "@".
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = FieldsOf(line);
        if (fields.size() == 8 && fields[7] == "@" + name &&
            (std::strtoul(fields[3].c_str(), nullptr, 16) & kListening) != 0)
            return true;
    }
    return false;
}

// A socket file outlives a server that ended without removing it.
bool SocketFileAnswers(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (probe < 0) return true;
    const bool answers =
        connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        (errno != ENOENT && errno != ECONNREFUSED);
    close(probe);
    return answers;
}

}  // namespace

bool DisplayServerMayBeThere() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return false;
    char* host = nullptr;
    int number = 0;
    if (xcb_parse_display(name, &host, &number, nullptr) == 0) return false;
    const std::string hostName = host;
    std::free(host);
    if (!hostName.empty() && hostName != "unix") return true;
    const std::string socketName = "/tmp/.X11-unix/X" + std::to_string(number);
    return AbstractSocketListens(socketName) || SocketFileAnswers(socketName);
}

}  // namespace platform
