// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/exception_text.h"

#include <exception>
#include <new>

namespace platform {

// Rethrows the exception being handled to sort it by type; bad_alloc is caught before its base
// std::exception, or its fixed wording would never be reached.
std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "an exception of an unknown kind";
    }
}

}  // namespace platform
