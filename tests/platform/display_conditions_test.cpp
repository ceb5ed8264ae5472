// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/display_conditions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/display/connection_tries.h"
#include "platform/display/display_adapter.h"
#include "platform/display/display_check.h"
#include "platform/display/display_socket.h"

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
// Xwayland 22 (Debian 12) has no extension of its own; under a compositor
// without a graphics card it has no DRI3 either.
const std::vector<std::string> kXwayland22 = {
    "BIG-REQUESTS", "Composite", "GLX", "Present", "RANDR", "XFree86-VidModeExtension", "XVideo"};

TEST(XServerKind, TheSignsEveryClientSeesNameTheServer) {
    const struct {
        const char* vendor;
        const std::vector<std::string>& extensions;
        std::vector<std::string> outputs;
        bool waylandSession;
        XServerKind kind;
    } kCases[] = {
        {"The X.Org Foundation", kXorg, {"eDP-1", "HDMI-1"}, false, XServerKind::Hardware},
        {"The X.Org Foundation", kXorgFbdev, {}, false, XServerKind::SoftwareDriver},
        {"The X.Org Foundation", kXvfb, {"screen"}, false, XServerKind::VirtualFramebuffer},
        {"The X.Org Foundation", kXwayland, {}, false, XServerKind::XWayland},
        {"The X.Org Foundation", kXvnc, {}, false, XServerKind::Vnc},
        // Older VNC servers carry no extension but their name.
        {"TightVNC Group", kXvfb, {}, false, XServerKind::Vnc},
        {"Other vendor", {}, {}, false, XServerKind::VirtualFramebuffer},
        // Xwayland 22 by its outputs' names, or by its extensions in a Wayland
        // session; with neither sign it looks like a server without a driver.
        {"The X.Org Foundation", kXwayland22, {"XWAYLAND0"}, false, XServerKind::XWayland},
        {"The X.Org Foundation",
         kXwayland22,
         {"XWAYLAND1", "XWAYLAND0"},
         false,
         XServerKind::XWayland},
        {"The X.Org Foundation", kXwayland22, {}, true, XServerKind::XWayland},
        {"The X.Org Foundation", kXwayland22, {"XWAYLAND"}, false, XServerKind::SoftwareDriver},
        // xvfb-run, or the card's own server, in a Wayland session keeps its kind.
        {"The X.Org Foundation", kXvfb, {"screen"}, true, XServerKind::VirtualFramebuffer},
        {"The X.Org Foundation", kXorg, {"eDP-1"}, true, XServerKind::Hardware},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.extensions) + " " +
                     testing::PrintToString(c.outputs) +
                     (c.waylandSession ? " in a Wayland session" : ""));
        EXPECT_EQ(platform::KindOfXServer(c.vendor, c.extensions, c.outputs, c.waylandSession),
                  c.kind);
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

// A display that drops its first connection and relays the later ones to a real server.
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

    // Every connection after the first is relayed, to its end or to the
    // stand-in's: the server behind it drops one too now and then while it
    // resets after the last client has left, and the reading tries again.
    void Serve() const {
        if (!Connect(drop_ == Drop::AtOnce ? Relayed::Nothing : Relayed::Greeting)) return;
        while (Connect(Relayed::All)) {
        }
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

// An environment variable for the length of a scope; an empty value removes it.
class VariableSet {
public:
    VariableSet(const char* name, const std::string& value) : name_(name) {
        if (const char* outer = std::getenv(name)) saved_ = outer;
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
    ~VariableSet() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    VariableSet(const VariableSet&) = delete;
    VariableSet& operator=(const VariableSet&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// The abstract socket of a display number no server uses, bound and, when
// asked, listening; no one accepts its connections.
class StandInSocket {
public:
    explicit StandInSocket(bool listening) {
        socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int n = 500; socket_ >= 0 && n < 600; ++n) {
            if (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0) continue;
            const DisplaySocket address(n);
            if (bind(socket_, address.Address(), address.size) == 0 &&
                (!listening || listen(socket_, 4) == 0)) {
                number_ = n;
                break;
            }
        }
    }
    ~StandInSocket() {
        if (socket_ >= 0) close(socket_);
    }
    StandInSocket(const StandInSocket&) = delete;
    StandInSocket& operator=(const StandInSocket&) = delete;
    int Number() const { return number_; }

private:
    int socket_ = -1;
    int number_ = -1;
};

// A number whose sockets are all gone: a stand-in's, once it has closed.
int FreeDisplayNumber() { return StandInSocket(false).Number(); }

// A display with no socket, or none that listens, fails every try alike; one
// whose socket listens may only be busy or resetting, and one on another host
// cannot be looked at.
TEST(DisplaySocket, AServerMayBeThereOnlyWhereASocketListens) {
    const StandInSocket bound(false), listening(true);
    const int free = FreeDisplayNumber();
    ASSERT_GT(bound.Number(), 0);
    ASSERT_GT(listening.Number(), 0);
    ASSERT_GT(free, 0);
    const struct {
        const char* what;
        std::string display;
        bool mayBeThere;
    } kCases[] = {
        {"no DISPLAY", "", false},
        {"a name that is no display's", "no-display-here", false},
        {"no socket at the number", ":" + std::to_string(free), false},
        {"a socket that does not listen", ":" + std::to_string(bound.Number()), false},
        {"a listening socket", ":" + std::to_string(listening.Number()) + ".0", true},
        {"the same named by unix:", "unix:" + std::to_string(listening.Number()), true},
        {"another host's display", "elsewhere.invalid:0", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const VariableSet named("DISPLAY", c.display);
        EXPECT_EQ(platform::DisplayServerMayBeThere(), c.mayBeThere);
    }
}

TEST(DisplaySocket, AMissingDisplayIsTriedOnceAndAListeningOneAgain) {
    const StandInSocket listening(true);
    ASSERT_GT(listening.Number(), 0);
    const int free = FreeDisplayNumber();
    for (const auto& [display, tries] : {std::pair{std::string(), 1},
                                         {":" + std::to_string(free), 1},
                                         {":" + std::to_string(listening.Number()), 5}}) {
        SCOPED_TRACE(display);
        const VariableSet named("DISPLAY", display);
        int made = 0;
        EXPECT_FALSE(platform::TryConnecting([&made] { return ++made == 0; }));
        EXPECT_EQ(made, tries);
    }
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// A weston of the test's own with no screen, and the X display its Xwayland
// serves, from weston's log. weston, Xwayland and weston's clients are one
// process group, ended together; every wait has its limit.
class HeadlessWeston {
public:
    HeadlessWeston() {
        for (const char* program : {"weston", "Xwayland"})
            if (!OnPath(program)) {
                why_ = std::string(program) + " is not installed (Debian: weston, xwayland)";
                return;
            }
        std::string folder = "/tmp/kelvo-weston-XXXXXX";
        if (mkdtemp(folder.data()) == nullptr) {
            why_ = "no runtime folder for weston";
            return;
        }
        folder_ = folder;
        Start();
        if (pid_ > 0) WaitForDisplay();
    }
    ~HeadlessWeston() {
        Stop();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    HeadlessWeston(const HeadlessWeston&) = delete;
    HeadlessWeston& operator=(const HeadlessWeston&) = delete;

    const std::string& Display() const { return display_; }
    const std::string& Why() const { return why_; }

    void Stop() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGTERM);
        for (int waited = 0; waited < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    std::string Log() const { return folder_ + "/weston.log"; }

    void Start() {
        const std::string log = "--log=" + Log();
        const char* argv[] = {"weston",     "--backend=headless-backend.so",
                              "--xwayland", "--socket=kelvo-test",
                              log.c_str(),  nullptr};
        std::vector<std::string> variables = {"XDG_RUNTIME_DIR=" + folder_};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            const std::string name = text.substr(0, text.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "XDG_RUNTIME_DIR")
                variables.push_back(text);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&quiet, 1, 2);
        posix_spawnattr_t group;
        posix_spawnattr_init(&group);
        posix_spawnattr_setflags(&group, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&group, 0);
        if (posix_spawnp(&pid_, "weston", &quiet, &group, const_cast<char**>(argv), envp.data()) !=
            0) {
            pid_ = -1;
            why_ = "weston could not be started";
        }
        posix_spawnattr_destroy(&group);
        posix_spawn_file_actions_destroy(&quiet);
    }

    void WaitForDisplay() {
        const std::string sign = "xserver listening on display ";
        for (int waited = 0; waited < 400; ++waited) {
            std::ifstream log(Log());
            for (std::string line; std::getline(log, line);)
                if (const std::size_t at = line.find(sign); at != std::string::npos) {
                    display_ = line.substr(at + sign.size());
                    return;
                }
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                why_ = "weston ended at its start; its log: " + Log();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        why_ = "weston named no X display in 20 s";
    }

    pid_t pid_ = -1;
    std::string folder_;
    std::string display_;
    std::string why_;
};

// Debian 12's Xwayland has no extension of its own: its outputs name it,
// outside a Wayland session too. weston starts Xwayland at the first
// connection; should it never answer, ending weston ends the reading.
TEST(XServerKind, ARealXwaylandIsSeenForWhatItIs) {
    HeadlessWeston weston;
    if (weston.Display().empty()) GTEST_SKIP() << weston.Why();
    const VariableSet display("DISPLAY", weston.Display());
    const VariableSet session("WAYLAND_DISPLAY", "");
    auto reading = std::async(std::launch::async, [] { return platform::ReadDisplayConditions(); });
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) weston.Stop();
    const auto conditions = reading.get();
    ASSERT_TRUE(conditions) << "no connection to weston's Xwayland at " << weston.Display();
    EXPECT_EQ(conditions->kind, XServerKind::XWayland)
        << testing::PrintToString(conditions->extensions) << " "
        << testing::PrintToString(conditions->outputs);
    EXPECT_FALSE(conditions->outputs.empty());
}

}  // namespace
