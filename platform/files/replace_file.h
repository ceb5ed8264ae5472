// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_identity.h"
#include "platform/files/file_reach.h"

namespace platform {

// Puts `bytes` in the place of the file at `path`, all or nothing: they go to
// a new file in the same folder, which is flushed to the disk and then renamed
// over the old one, so that a full disk, an error or a kill at any moment
// leaves either the old file byte for byte or the new one whole. A symbolic
// link to a regular file that `rule` follows is written through: its target
// is replaced in its own folder, held open from the walk to the rename, and
// the link stays. A replaced file keeps its permissions (never a set-user-ID
// or set-group-ID bit) and, where the system allows, its owner; a file with
// more than one link is not replaced.
//
// Answers an empty text when the file was replaced, else why not in the
// system's words ("No space left on device", "Is a named pipe, not a regular
// file"); nothing was then changed.
//
// `placed`, when given, receives the identity of the new file as it stands at
// its place after the rename; nothing when it was not replaced, or when
// another file had already taken its place by then.
std::string ReplaceFile(const std::string& path, std::string_view bytes, LinkRule rule,
                        std::optional<FileIdentity>* placed = nullptr);

// Why ReplaceFile could not replace the file at `path` under `rule`, found
// without writing anything: the reasons ReplaceFile gives, and a folder that
// is missing or that this process may not write in ("its folder /x does not
// exist"). Empty when nothing stands in the way.
std::string ReplaceProblem(const std::string& path, LinkRule rule);

}  // namespace platform
