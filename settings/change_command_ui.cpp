// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/change_command_ui.h"

#include "bench/run_state.h"
#include "settings/change_settings.h"
#include "settings/settings_dlg_ui.h"

// Shows the dialog with the current run length filled in and hands a choice on only after OK; any
// other ending passes an empty optional, which still rebuilds the settings list.
void RunChangeCommand(wxWindow* parent, PageView& view) {
    CSettingsDlg dialog(parent);
    dialog.m_duration = g_secondsPerBenchmark;
    std::optional<SettingsChoice> choice;
    if (dialog.ShowModal() == wxID_OK)
        choice = SettingsChoice{dialog.m_duration, dialog.m_partition};
    ApplySettingsOutcome(choice, view);
}
