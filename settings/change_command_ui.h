// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PageView;
class wxWindow;

// The Change command: runs the settings dialog and applies what it returns.
void RunChangeCommand(wxWindow* parent, PageView& view);
