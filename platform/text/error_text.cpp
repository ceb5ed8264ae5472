// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/error_text.h"

#include <system_error>

namespace platform {

// Takes the wording from the standard library's generic category, which covers errno values.
std::string ErrorText(int error) { return std::generic_category().message(error); }

}  // namespace platform
