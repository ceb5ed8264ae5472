// SPDX-License-Identifier: GPL-3.0-or-later
#include <wx/button.h>
#include <wx/textctrl.h>

#include <functional>

#include "results/save_results_dlg_ui.h"
#include "ui_test.h"

namespace {

// Builds the save dialog directly and checks it from both sides. Each data test sets the public
// members first, because InitDialog is what carries them into the fields, and then calls
// TransferDataFromWindow to carry the fields back. Between the two it edits the text, to see what
// the description field accepts and when the original bytes survive. Only the typing test shows
// the dialog, since real key presses need a window on the screen.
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

    // Children are listed in the order Tab follows, so an index here is a place in the tab order.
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
    // The largest 32-bit unsigned value: passed through a signed int it would show as -1.
    dialog.m_score = 4294967295u;
    dialog.InitDialog();
    EXPECT_EQ(Field(dialog, IDC_SAVE_CATEGORY)->GetValue(), "Hard Disk");
    EXPECT_EQ(Field(dialog, IDC_SAVE_DESCRIPTION)->GetValue(), "[ /home \"ext4\" ]");
    EXPECT_EQ(Field(dialog, IDC_SAVE_SCORE)->GetValue(), "4294967295");

    // ChangeValue sets the text without sending a text event. The emptied field must still come
    // back as an empty description, not as the one the dialog opened with.
    Field(dialog, IDC_SAVE_DESCRIPTION)->ChangeValue("");
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.m_description, "");
    EXPECT_EQ(dialog.m_category, "Hard Disk");
    EXPECT_EQ(dialog.m_score, 4294967295u);
}

// Builds runs of multi-byte characters, which the count-and-char constructor of std::string cannot
// do. Zero times gives an empty string.
std::string Repeated(std::size_t times, const std::string& text) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// U+FFFD, three bytes in UTF-8, so a shown text can be longer than the bytes it stands for.
const std::string kReplacement = "\xEF\xBF\xBD";

// Shown with a replacement character for each stretch that is not UTF-8, and
// given back byte for byte as long as the user leaves it; an edited text is
// the field's text.
TEST(SaveResultsDlg, ADescriptionThatIsNotUtf8ShowsReplacementsAndKeepsItsBytes) {
    // E9 announces a three-byte sequence but a space follows, so it gives one replacement. FF and
    // FE occur nowhere in UTF-8 and give one each, as do E2 and 82, the first two bytes of a
    // cut-off euro sign. The last text is valid and shows unchanged.
    const struct {
        std::string description, shown;
    } cases[] = {
        {"Caf\xE9 \xFF\xFE box", "Caf" + kReplacement + " " + Repeated(2, kReplacement) + " box"},
        {"Disk \xE2\x82", "Disk " + Repeated(2, kReplacement)},
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC"}};
    for (const auto& c : cases) {
        CSaveResultsDlg dialog(nullptr);
        dialog.m_description = c.description;
        dialog.InitDialog();
        wxTextCtrl* field = Field(dialog, IDC_SAVE_DESCRIPTION);
        EXPECT_EQ(field->GetValue().utf8_string(), c.shown);
        ASSERT_TRUE(dialog.TransferDataFromWindow());
        EXPECT_EQ(dialog.m_description, c.description);

        // From here on the text counts as edited, so the second transfer gives the shown text with
        // its replacement characters and no longer the original bytes.
        field->AppendText("!");
        ASSERT_TRUE(dialog.TransferDataFromWindow());
        EXPECT_EQ(dialog.m_description, c.shown + "!");
    }
}

// The files keep 254 bytes of a description: the field takes no more, and
// never half a character, whatever the edit.
TEST(SaveResultsDlg, TheDescriptionTakesAtMost254BytesInWholeCharacters) {
    const std::string a250(250, 'a');
    // The sizes in bytes: 250 + 2 + 2 for the accented letter is exactly 254 and fits, while 250 +
    // 3 + 2 is 255, so the letter is refused whole. Of 200 two-byte letters the first 127 stay,
    // which is 254 bytes.
    const struct {
        const char* edit;
        std::string start;
        std::function<void(wxTextCtrl*)> apply;
        std::string held;
    } cases[] = {
        {"a character that fits", a250 + "aa",
         [](wxTextCtrl* f) { f->AppendText(wxString::FromUTF8("\xC3\xA9")); }, a250 + "aa\xC3\xA9"},
        {"a character that crosses the limit", a250 + "aaa",
         [](wxTextCtrl* f) { f->AppendText(wxString::FromUTF8("\xC3\xA9")); }, a250 + "aaa"},
        {"a paste keeps the characters that fit", a250,
         [](wxTextCtrl* f) {
             // Four bytes are free. The letters a and b take two, the three-byte euro sign does
             // not fit in the rest, and c and d are dropped with it although they would fit, so
             // what stays is an unbroken start of the paste.
             f->AppendText(
                 wxString::FromUTF8("ab\xE2\x82\xAC"
                                    "cd"));
         },
         a250 + "ab"},
        {"typing into the middle of a full field", a250 + "aaaa",
         [](wxTextCtrl* f) {
             // The z itself must be refused: letting it in and cutting the end would also leave
             // 254 bytes, but would lose a character the user did not touch.
             f->SetInsertionPoint(10);
             f->WriteText("z");
         },
         a250 + "aaaa"},
        {"a whole new text", "x",
         [](wxTextCtrl* f) { f->SetValue(wxString::FromUTF8(Repeated(200, "\xC3\xA9"))); },
         Repeated(127, "\xC3\xA9")},
        {"a shown text beyond the limit shrinks but does not grow", Repeated(100, "\xFF"),
         [](wxTextCtrl* f) {
             // The 100 bad bytes show as 300 bytes, already over the limit, so the added letter is
             // refused. Removing one character leaves 297, still too long but shorter than before,
             // and is let through.
             f->AppendText("a");
             f->Remove(0, 1);
         },
         Repeated(99, kReplacement)},
    };
    for (const auto& c : cases) {
        CSaveResultsDlg dialog(nullptr);
        dialog.m_description = c.start;
        dialog.InitDialog();
        wxTextCtrl* field = Field(dialog, IDC_SAVE_DESCRIPTION);
        c.apply(field);
        ProcessPendingEvents();
        EXPECT_EQ(field->GetValue().utf8_string(), c.held) << c.edit;
        ASSERT_TRUE(dialog.TransferDataFromWindow());
        EXPECT_EQ(dialog.m_description, c.held) << c.edit;
    }
}

// Real typing: a key refused in a full field leaves the caret where it was.
TEST(SaveResultsDlg, TypingIntoAFullFieldLeavesTextAndCaret) {
    CSaveResultsDlg dialog(nullptr);
    dialog.m_description = std::string(254, 'a');
    dialog.InitDialog();
    dialog.Show();
    PointAt(&dialog);
    wxTextCtrl* field = Field(dialog, IDC_SAVE_DESCRIPTION);
    field->SetFocus();
    field->SetInsertionPoint(10);
    PressKey('z');
    EXPECT_EQ(field->GetValue(), std::string(254, 'a'));
    EXPECT_EQ(field->GetInsertionPoint(), 10);
    // Leaves 253 characters, so the same key now gets in: 9 + 1 + 244 is 254 again. This also
    // shows that the earlier press was refused by the limit and not lost on its way.
    field->Remove(0, 1);
    field->SetInsertionPoint(9);
    PressKey('z');
    EXPECT_EQ(field->GetValue(), std::string(9, 'a') + "z" + std::string(244, 'a'));
    EXPECT_EQ(field->GetInsertionPoint(), 10);
}

}  // namespace
