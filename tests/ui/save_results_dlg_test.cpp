#include <wx/button.h>
#include <wx/textctrl.h>

#include "results/save_results_dlg_ui.h"
#include "ui_test.h"

namespace {

wxTextCtrl* Field(wxDialog& dialog, int id) {
    return static_cast<wxTextCtrl*>(dialog.FindWindow(id));
}

TEST(SaveResultsDlg, TemplateCaptionStylesAndTabOrder) {
    CSaveResultsDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetId(), IDD_SAVE_RESULTS);
    EXPECT_EQ(dialog.GetTitle(), "Save benchmark results...");
    EXPECT_TRUE(dialog.HasFlag(wxCAPTION));
    EXPECT_FALSE(dialog.HasFlag(wxSYSTEM_MENU) || dialog.HasFlag(wxCLOSE_BOX));
    auto* save = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->GetLabel(), "Save...");
    EXPECT_EQ(dialog.GetDefaultItem(), save);
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL))->GetLabel(), "Cancel");

    std::vector<wxWindow*> tabStops;
    for (wxWindow* child : dialog.GetChildren())
        if (child->AcceptsFocusFromKeyboard()) tabStops.push_back(child);
    ASSERT_EQ(tabStops.size(), 3u);
    EXPECT_EQ(tabStops[0], save);
    EXPECT_EQ(tabStops[2]->GetId(), IDC_SAVE_DESCRIPTION);
    for (int id : {IDC_SAVE_CATEGORY, IDC_SAVE_SCORE})
        EXPECT_FALSE(Field(dialog, id)->IsEditable()) << id;
    EXPECT_TRUE(Field(dialog, IDC_SAVE_DESCRIPTION)->IsEditable());
}

TEST(SaveResultsDlg, ShowsTheMembersAndReturnsOnlyWhatTheFieldsHold) {
    CSaveResultsDlg dialog(nullptr);
    dialog.m_category = "Hard Disk";
    dialog.m_description = "[ /home \"ext4\" ]";
    dialog.m_score = 4294967295u;
    dialog.InitDialog();
    EXPECT_EQ(Field(dialog, IDC_SAVE_CATEGORY)->GetValue(), "Hard Disk");
    EXPECT_EQ(Field(dialog, IDC_SAVE_DESCRIPTION)->GetValue(), "[ /home \"ext4\" ]");
    EXPECT_EQ(Field(dialog, IDC_SAVE_SCORE)->GetValue(), "4294967295");

    Field(dialog, IDC_SAVE_DESCRIPTION)->ChangeValue("");
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.m_description, "");
    EXPECT_EQ(dialog.m_category, "Hard Disk");
    EXPECT_EQ(dialog.m_score, 4294967295u);
}

}  // namespace
