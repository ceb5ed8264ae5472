// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/append_hook.h"

#include <utility>

namespace platform {
namespace {

// Keeps one hook for the whole process in a function-local static, made on first use; no lock
// guards its callers.
std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void SetAppendMeasuredHook(std::function<void()> hook) { Hook() = std::move(hook); }

void RunAppendMeasuredHook() {
    if (Hook()) Hook()();
}

}  // namespace platform
