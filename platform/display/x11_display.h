// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Display connections of our own, shared by the X11 test window and the X11
// canvas. Declared without the Xlib headers so that their macros stay out of
// everything that includes this.

struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's own name for Display

namespace platform {

// Prepares Xlib for connections used from several threads. Runs once; the
// window program calls it before the toolkit opens its own connection.
void PrepareX11Threads();

// Opens a connection to the default display, with a few tries
// (TryConnecting). Null when no connection could be made.
_XDisplay* ConnectToDisplay();

// Opens a connection to the default display whose errors go to our own
// handler, which ignores them rather than ending the process. Null when no
// display can be opened. When the server goes away, the connection is marked
// lost and every later call on it does nothing, where Xlib would end the
// process.
_XDisplay* OpenOwnDisplay();
void CloseOwnDisplay(_XDisplay* display);

// True once the connection broke (any thread).
bool OwnDisplayLost(_XDisplay* display);

}  // namespace platform
