// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Included by every window test instead of <wx/testing.h>: a dialog that no
// expectation answers must fail the test, never open and wait for a click.

#include <gtest/gtest.h>
#include <wx/modalhook.h>

#include <stdexcept>

#define wxTEST_DIALOG_HOOK_CLASS ThrowingModalHook
#include <wx/testing.h>

class UnexpectedDialog : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ThrowingModalHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;

protected:
    void ReportFailure(const wxString& msg) override { throw UnexpectedDialog(msg.utf8_string()); }
};

// Lets pending events (CallAfter, sizing, focus) run, as the event loop would.
void ProcessPendingEvents();

// Lets events run for a while: what the display server is sent (a pointer
// move, a click) arrives back some milliseconds later.
void ProcessEventsFor(int milliseconds);

class wxWindow;

// Puts the pointer on a window: without a window manager the keyboard goes to
// the window under the pointer.
void PointAt(wxWindow* window);

// Puts the pointer back where no test's window opens: a window that opens
// under the pointer, which then moves within it, lost the first clicks and
// key presses it was given.
void PointAway();

// A real key press through the display server, with time for it to arrive and
// be answered. A button that Enter presses answers a quarter of a second later
// at the most (GTK shows it pressed until then), or at once when the key is let
// go.
void PressKey(int key, int milliseconds = 100);

#include <wx/msgdlg.h>

// Expects a message box with this text and icon and answers it. Its caption
// is the program's name, whatever the executable is called.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    ExpectMessage(const wxString& text, long icon, int answer = wxID_OK)
        : text_(text), icon_(icon), answer_(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(dialog->GetMessage().utf8_string(), text_.utf8_string());
        EXPECT_EQ(dialog->GetCaption().utf8_string(), "Kelvo Benchmark");
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & icon_) << "icon style " << icon_;
        return answer_;
    }

private:
    wxString text_;
    long icon_;
    int answer_;
};

// Expects the completion box of a real run: its message, then the notes on
// this machine's conditions as a paragraph of their own, if there are any.
class ExpectCompletion : public wxExpectModalBase<wxMessageDialog, ExpectCompletion> {
public:
    explicit ExpectCompletion(const wxString& text) : text_(text.utf8_string()) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        const std::string message = dialog->GetMessage().utf8_string();
        EXPECT_TRUE(message == text_ || message.rfind(text_ + "\n\n", 0) == 0) << message;
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxICON_INFORMATION);
        EXPECT_EQ(dialog->GetCaption().utf8_string(), "Kelvo Benchmark");
        return wxID_OK;
    }

private:
    std::string text_;
};
