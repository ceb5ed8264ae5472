// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// What `--version` prints for one of the programs: its name, the product and
// version, and the licence in the GNU programs' words.
std::string VersionText(const std::string& programName);

}  // namespace platform
