// SPDX-License-Identifier: GPL-3.0-or-later
// ParseDriveTable on any mountinfo text: the first line is the home
// directory, the rest the table.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/files/drive_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string home = text.substr(0, end);
    const std::string mountinfo = end < text.size() ? text.substr(end + 1) : std::string();
    const std::vector<platform::Drive> drives = platform::ParseDriveTable(mountinfo, home);
    // Letters run from C (D without a home) without a gap and never pass Z;
    // only C may have no file system.
    char expected = home.empty() ? 'D' : 'C';
    for (const platform::Drive& drive : drives) {
        if (drive.letter != expected++ || expected > 'Z' + 1) std::abort();
        if (drive.letter != 'C' && !platform::IsOfferedFileSystem(drive.fileSystem)) std::abort();
    }
    if (!home.empty() && (drives.empty() || drives[0].directory != home)) std::abort();
    return 0;
}
