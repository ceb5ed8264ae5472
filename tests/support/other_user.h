// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Another local user, for what another user must have made: the system user
// that owns nothing (nobody on Debian).
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// In a child process: becomes the other user for good; false when not allowed.
inline bool BecomeOtherUser() {
    return setgroups(0, nullptr) == 0 && setgid(kOtherGroup) == 0 && setuid(kOtherUser) == 0;
}

// Runs `work` in a child process as the other user: its answer, or -1 when
// the child could not switch users or did not end normally.
inline int AsOtherUser(const std::function<int()>& work) {
    const pid_t child = fork();
    if (child == 0) _exit(BecomeOtherUser() ? work() : 255);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// Why these tests cannot act as another user; empty when they can.
inline std::string CannotSwitchUsers() {
    if (geteuid() != 0) return "the tests do not run as root, so they cannot act as another user";
    if (AsOtherUser([] { return 0; }) != 0) return "this system refuses to switch to uid 65534";
    return {};
}
