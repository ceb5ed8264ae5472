// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_conditions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/display_adapter.h"
#include "platform/display_check.h"

namespace {

using platform::XServerKind;

// Extension lists as the servers give them, cut to the names that matter and a few others.
const std::vector<std::string> kXorg = {
    "BIG-REQUESTS", "DRI2", "DRI3", "GLX", "RANDR", "XFree86-DGA", "XFree86-VidModeExtension",
    "XVideo"};
const std::vector<std::string> kXorgFbdev = {"BIG-REQUESTS", "GLX", "RANDR", "XFree86-DGA",
                                             "XFree86-VidModeExtension"};
const std::vector<std::string> kXvfb = {"BIG-REQUESTS", "Composite", "GLX", "RANDR", "XVideo"};
const std::vector<std::string> kXwayland = {"DRI3", "GLX", "RANDR", "XFree86-VidModeExtension",
                                            "XWAYLAND"};
const std::vector<std::string> kXvnc = {"GLX", "RANDR", "VNC-EXTENSION"};

TEST(XServerKind, TheSignsEveryClientSeesNameTheServer) {
    const struct {
        const char* vendor;
        const std::vector<std::string>& extensions;
        XServerKind kind;
    } kCases[] = {
        {"The X.Org Foundation", kXorg, XServerKind::Hardware},
        {"The X.Org Foundation", kXorgFbdev, XServerKind::SoftwareDriver},
        {"The X.Org Foundation", kXvfb, XServerKind::VirtualFramebuffer},
        {"The X.Org Foundation", kXwayland, XServerKind::XWayland},
        {"The X.Org Foundation", kXvnc, XServerKind::Vnc},
        // Older VNC servers carry no extension but their name.
        {"TightVNC Group", kXvfb, XServerKind::Vnc},
        {"Other vendor", {}, XServerKind::VirtualFramebuffer},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.extensions));
        EXPECT_EQ(platform::KindOfXServer(c.vendor, c.extensions), c.kind);
    }
}

// The tests run under xvfb-run: the live reading must see Xvfb for what it is.
TEST(XServerKind, TheTestsXvfbIsSeenAsVirtualAndItsProcessFound) {
    const auto conditions = platform::ReadDisplayConditions();
    if (!conditions) GTEST_SKIP() << "no display";
    ASSERT_GT(conditions->serverPid, 0) << "a local server is its connection's peer";
    std::string server;
    std::ifstream("/proc/" + std::to_string(conditions->serverPid) + "/comm") >> server;
    if (server != "Xvfb") GTEST_SKIP() << "the display is not Xvfb but " << server;
    EXPECT_EQ(conditions->kind, XServerKind::VirtualFramebuffer);
    EXPECT_FALSE(conditions->extensions.empty());
}

// A private Xvfb of its own, without access control; stopped at the end.
class PrivateXvfb {
public:
    PrivateXvfb() {
        int ready[2];
        if (pipe(ready) != 0) return;
        const std::string fd = std::to_string(ready[1]);
        const char* argv[] = {"Xvfb",    "-displayfd", fd.c_str(),   "-nolisten", "tcp",
                              "-screen", "0",          "320x240x24", nullptr};
        // Its output away from ours: should this test die, a server left
        // holding the test's output would keep ctest waiting.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&quiet, 1, 2);
        if (posix_spawnp(&pid_, "Xvfb", &quiet, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&quiet);
        close(ready[1]);
        char text[16] = {};
        pollfd wait{ready[0], POLLIN, 0};
        if (pid_ > 0 && poll(&wait, 1, 10000) == 1 && read(ready[0], text, sizeof text - 1) > 0)
            number_ = std::atoi(text);
        close(ready[0]);
    }
    ~PrivateXvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    int Number() const { return number_; }

private:
    pid_t pid_ = -1;
    int number_ = -1;
};

// The abstract socket the X libraries try first for display :n, and its length.
struct DisplaySocket {
    explicit DisplaySocket(int number) {
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        address.sun_family = AF_UNIX;
        name.copy(address.sun_path + 1, sizeof address.sun_path - 2);
        size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    }
    const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(&address); }

    sockaddr_un address{};
    socklen_t size = 0;
};

// When a stand-in display drops its first connection: at once, as a server
// resetting after its last client has left does, or just after the server's
// greeting, so that the client's next request meets a closed socket.
enum class Drop { AtOnce, AfterGreeting };

// A display that drops its first connection and relays the next one to a real server.
class DroppingDisplay {
public:
    DroppingDisplay(int server, Drop drop) : server_(server), drop_(drop) {
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int n = server + 1; listener_ >= 0 && n < server + 100; ++n) {
            const DisplaySocket address(n);
            if (bind(listener_, address.Address(), address.size) == 0 &&
                listen(listener_, 4) == 0) {
                number_ = n;
                break;
            }
        }
        if (number_ > 0) relay_ = std::thread([this] { Serve(); });
    }
    ~DroppingDisplay() {
        shutdown(listener_, SHUT_RDWR);
        if (relay_.joinable()) relay_.join();
        close(listener_);
    }
    int Number() const { return number_; }

private:
    int Accept() const {
        pollfd wait{listener_, POLLIN, 0};
        if (poll(&wait, 1, 10000) != 1 || (wait.revents & POLLIN) == 0) return -1;
        return accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    }

    void Serve() const {
        if (!Connect(drop_ == Drop::AtOnce ? Relayed::Nothing : Relayed::Greeting)) return;
        Connect(Relayed::All);
    }

    enum class Relayed { Nothing, Greeting, All };

    bool Connect(Relayed relayed) const {
        const int client = Accept();
        if (client < 0) return false;
        if (relayed != Relayed::Nothing) {
            const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const DisplaySocket address(server_);
            if (connect(server, address.Address(), address.size) == 0)
                Relay(client, server, relayed == Relayed::Greeting);
            close(server);
        }
        close(client);
        return true;
    }

    // The greeting's length is in its header: 8 bytes, then a count of
    // 4-byte units in the client's byte order (little-endian here).
    static void Relay(int client, int server, bool greetingOnly) {
        pollfd ends[] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        unsigned char buffer[4096];
        size_t answered = 0;
        size_t greeting = 0;
        while (poll(ends, 2, 10000) > 0) {
            for (int from = 0; from < 2; ++from) {
                if (ends[from].revents == 0) continue;
                const ssize_t got = read(ends[from].fd, buffer, sizeof buffer);
                // Either side may have gone: a write to it must fail, not end the tests.
                if (got <= 0 || send(ends[1 - from].fd, buffer, got, MSG_NOSIGNAL) != got) return;
                if (from == 0 || !greetingOnly) continue;
                if (answered == 0 && got >= 8) greeting = 8 + 4 * (buffer[6] | buffer[7] << 8);
                answered += static_cast<size_t>(got);
                if (greeting > 0 && answered >= greeting) return;
            }
        }
    }

    int server_;
    Drop drop_;
    int listener_ = -1;
    int number_ = -1;
    std::thread relay_;
};

// xvfb-run's server resets when the 2D test's checks have closed their
// connections, and the reading that follows at once may find its first
// connection dropped, before or after the server's greeting: the run would
// lose its note on the X server, or the process would end on SIGPIPE or on
// Xlib's fatal error.
TEST(XServerKind, ReadingWhileTheServerDropsAConnectionStillSeesIt) {
    const PrivateXvfb xvfb;
    if (xvfb.Number() < 0) GTEST_SKIP() << "no Xvfb to start";
    const struct {
        const char* name;
        bool (*read)();
    } kReadings[] = {
        {"the conditions",
         [] {
             const auto conditions = platform::ReadDisplayConditions();
             return conditions && conditions->kind == XServerKind::VirtualFramebuffer;
         }},
        {"the display check", platform::CanOpenDisplay},
        {"the vendor's name", [] { return platform::XServerVendorName().has_value(); }},
    };
    const char* outer = std::getenv("DISPLAY");
    const std::string saved = outer ? outer : "";
    for (const Drop drop : {Drop::AtOnce, Drop::AfterGreeting}) {
        for (const auto& reading : kReadings) {
            SCOPED_TRACE(std::string(reading.name) +
                         (drop == Drop::AtOnce ? ", dropped at once" : ", dropped after greeting"));
            const DroppingDisplay display(xvfb.Number(), drop);
            ASSERT_GT(display.Number(), 0) << "no free display number for the stand-in";
            setenv("DISPLAY", (":" + std::to_string(display.Number())).c_str(), 1);
            EXPECT_TRUE(reading.read()) << "gave up after one dropped connection";
        }
    }
    if (outer)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace
