// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/private_group.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// Tells from the account databases whether a group is the effective user's alone, and remembers
// the answer for each group ID.
constexpr std::size_t kEntryBuffer = 16384;

bool LooksPrivate(gid_t group) {
    std::vector<char> userBuffer(kEntryBuffer);
    std::vector<char> groupBuffer(kEntryBuffer);
    struct passwd user {};
    struct passwd* foundUser = nullptr;
    struct group entry {};
    struct group* foundGroup = nullptr;
    // It must be the user's primary group and bear the user's name; a failed lookup or missing
    // entry counts as not private, so OthersMayWrite then treats a group-writable folder as open
    // to others.
    if (getpwuid_r(geteuid(), &user, userBuffer.data(), userBuffer.size(), &foundUser) != 0 ||
        foundUser == nullptr || user.pw_gid != group ||
        getgrgid_r(group, &entry, groupBuffer.data(), groupBuffer.size(), &foundGroup) != 0 ||
        foundGroup == nullptr || std::strcmp(entry.gr_name, user.pw_name) != 0)
        return false;
    // An empty list passes, and so does one naming just the user.
    for (char** member = entry.gr_mem; *member != nullptr; ++member)
        if (std::strcmp(*member, user.pw_name) != 0) return false;
    return true;
}

}  // namespace

bool IsOwnPrivateGroup(gid_t group) {
    // The account databases may be remote: each group is asked about once.
    static std::mutex lock;
    static std::map<gid_t, bool> known;
    // Held during the lookup too, so threads asking about one group cause a single query.
    std::lock_guard<std::mutex> hold(lock);
    const auto found = known.find(group);
    if (found != known.end()) return found->second;
    return known[group] = LooksPrivate(group);
}

}  // namespace platform
