// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

namespace platform {

// Whether `group` is the running user's own group, as many systems give each
// user one of their name with nobody else in it (so that a umask of 002 opens
// nothing to anyone else): a folder writable by that group is writable by
// this user alone.
bool IsOwnPrivateGroup(gid_t group);

}  // namespace platform
