// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/test_window.h"

namespace platform {
namespace {

// Keeps the shown state in a flag and touches no display. Its id of 0 makes OpenX11Canvas return
// null, so no canvas opens on it.
class NullTestWindow : public TestWindow {
public:
    void Show() override { shown_ = true; }
    void Hide() override { shown_ = false; }
    bool IsShown() const override { return shown_; }
    unsigned long NativeId() const override { return 0; }

private:
    bool shown_ = false;
};

}  // namespace

TestWindowHandle CreateNullTestWindow() { return std::make_shared<NullTestWindow>(); }

}  // namespace platform
