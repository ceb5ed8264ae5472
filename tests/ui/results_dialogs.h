// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Expectations that answer the Results tab's dialogs in window tests.

#include <wx/filedlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <optional>
#include <string>

#include "results/save_results_dlg_ui.h"
#include "ui_test.h"

// What the save dialog showed when it opened.
struct SaveDialogView {
    std::string category, description, score;
};

// Opens the save dialog as ShowModal would, optionally edits the description,
// and ends it with `answer`; OK moves the fields into the members as "Save..." does.
class AnswerSaveDialog : public wxExpectModalBase<CSaveResultsDlg, AnswerSaveDialog> {
public:
    explicit AnswerSaveDialog(int answer, std::optional<std::string> description = std::nullopt,
                              SaveDialogView* view = nullptr)
        : answer_(answer), description_(std::move(description)), view_(view) {}

protected:
    int OnInvoked(CSaveResultsDlg* dialog) const override {
        dialog->InitDialog();
        const auto field = [dialog](int id) {
            return static_cast<wxTextCtrl*>(dialog->FindWindow(id));
        };
        if (view_)
            *view_ = {field(IDC_SAVE_CATEGORY)->GetValue().utf8_string(),
                      field(IDC_SAVE_DESCRIPTION)->GetValue().utf8_string(),
                      field(IDC_SAVE_SCORE)->GetValue().utf8_string()};
        if (description_)
            field(IDC_SAVE_DESCRIPTION)->ChangeValue(wxString::FromUTF8(*description_));
        if (answer_ == wxID_OK) {
            EXPECT_TRUE(dialog->Validate() && dialog->TransferDataFromWindow());
        }
        return answer_;
    }

private:
    int answer_;
    std::optional<std::string> description_;
    SaveDialogView* view_;
};

// Checks a results file chooser's settings and answers it with `path`.
class AnswerFileDialog : public wxExpectModalBase<wxFileDialog, AnswerFileDialog> {
public:
    enum Mode { Save, Open };
    AnswerFileDialog(Mode mode, const std::string& path, int answer = wxID_OK,
                     const std::string& proposedName = "")
        : mode_(mode), path_(path), answer_(answer), proposedName_(proposedName) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override {
        EXPECT_EQ(dialog->GetWildcard(), "KelvoBenchmark results (*.kvr)|*.kvr");
        if (mode_ == Save) {
            EXPECT_TRUE(dialog->HasFdFlag(wxFD_SAVE) && dialog->HasFdFlag(wxFD_OVERWRITE_PROMPT));
            EXPECT_EQ(dialog->GetFilename().utf8_string(), proposedName_);
        } else {
            EXPECT_TRUE(dialog->HasFdFlag(wxFD_OPEN) && dialog->HasFdFlag(wxFD_FILE_MUST_EXIST));
        }
        if (answer_ == wxID_OK) {
            // The GTK chooser reports a path set from code only after the event
            // loop has run, the first chooser of the process later still.
            const wxString path = wxString::FromUTF8(path_);
            dialog->SetPath(path);
            for (int i = 0; i < 200 && dialog->GetPath() != path; ++i) {
                ProcessPendingEvents();
                wxMilliSleep(5);
            }
            EXPECT_EQ(dialog->GetPath(), path);
        }
        return answer_;
    }

private:
    Mode mode_;
    std::string path_;
    int answer_;
    std::string proposedName_;
};

// The confirmation of "Save to program's database...", with its own caption.
class AnswerConfirmation : public wxExpectModalBase<wxMessageDialog, AnswerConfirmation> {
public:
    explicit AnswerConfirmation(int answer) : answer_(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(dialog->GetMessage(),
                  "Benchmark tests should be done in certain conditions\n"
                  "in order to be able to accurately compare devices.\n"
                  "Are you sure you want to add your results\n"
                  "to the program's database?");
        EXPECT_EQ(dialog->GetCaption(), "Confirm saving to the reference database");
        const long style = dialog->GetMessageDialogStyle();
        EXPECT_TRUE((style & wxYES_NO) == wxYES_NO && (style & wxICON_EXCLAMATION));
        EXPECT_FALSE(style & (wxNO_DEFAULT | wxCANCEL));
        return answer_;
    }

private:
    int answer_;
};
