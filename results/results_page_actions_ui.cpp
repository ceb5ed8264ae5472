// SPDX-License-Identifier: GPL-3.0-or-later
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "results/results_file_name.h"
#include "results/results_page_ui.h"
#include "results/save_results_dlg_ui.h"
#include "results/score_files.h"
#include "widgets/chooser_folder.h"
#include "widgets/message_boxes.h"
#include "widgets/translate.h"

namespace {

// Carries out the results page's three actions: saving the current record to a file, loading a
// results file to compare with, and adding the record to the reference database. Both saves pass
// through ConfirmRecord, which reads the record from the category's current-score file and lets
// the user edit its description, so nothing is written before that dialog is accepted. The
// selected text of the category list is the key that ties the page to a category. A failed write
// is shown by ReportFailedSave, while a successful load goes into the page's loaded score and
// description and is drawn by RefreshView.
const char* const kResultsWildcard = wxTRANSLATE("KelvoBenchmark results (*.kvr)|*.kvr");

// wxTRANSLATE only marks these texts for the catalog. The lookup happens where each is shown,
// through _(), when the language is known.
const char* const kWrongCategory = wxTRANSLATE(
    "That file does not contain relevant benchmark scores\n for the selected device category.");
const char* const kSaveFileFailed = wxTRANSLATE("Error saving results file!");
const char* const kSaveDatabaseFailed = wxTRANSLATE("Error saving to the program's database!");
const char* const kConfirmCaption = wxTRANSLATE("Confirm saving to the reference database");
const char* const kConfirmText = wxTRANSLATE(
    "Benchmark tests should be done in certain conditions\n"
    "in order to be able to accurately compare devices.\n"
    "Are you sure you want to add your results\n"
    "to the program's database?");

// Uses the file-name conversion rather than UTF-8, so that the bytes name the file the chooser
// showed. ShownPath goes the other way with the same conversion.
std::string FileSystemPath(const wxString& path) { return std::string(path.fn_str()); }

wxString ShownPath(const std::string& path) { return wxString(path.c_str(), *wxConvFileName); }

// A save the user asked for that wrote nothing says so, with the file and why
// (in the user's language where the catalog has the reason).
void ReportFailedSave(const char* heading, const std::string& path, const std::string& error,
                      wxWindow* page) {
    // The path and the reason may differ in encoding, so each is decoded on its own before they
    // are joined.
    ShowMessageBox(_(heading) + "\n" + ShownPath(path) + ": " + _(wxString::FromUTF8(error)),
                   wxOK | wxICON_STOP, page);
}

// Runs the save dialog on the category's current record; answers the record
// with the description as the user left it, or nothing when there is no
// record or the user cancelled.
std::optional<ScoreRecord> ConfirmRecord(const Category& category) {
    CSaveResultsDlg dialog(nullptr);
    dialog.m_category = category.name;
    std::optional<ScoreRecord> record = ReadCurrentRecord(category);
    if (!record) return std::nullopt;
    // The fields must be filled before ShowModal, which copies them into the controls as the
    // dialog opens.
    dialog.m_score = record->score;
    dialog.m_description = record->description;
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    // Only the description is taken back; the score and counts stay as they were read from the
    // file.
    record->description = dialog.m_description;
    return record;
}

}  // namespace

void CPropPageResults::OnSaveToFile() {
    const Category* category = FindCategory(m_categoryCombo->GetStringSelection().utf8_string());
    if (!category) return;
    const std::optional<ScoreRecord> record = ConfirmRecord(*category);
    if (!record) return;

    wxFileDialog chooser(wxGetTopLevelParent(this), _("Save As"), ChooserStartFolder(),
                         category->defaultResultsName, _(kResultsWildcard),
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() != wxID_OK) return;
    // Remembered as soon as a file is chosen, whether or not the name is then refused or the write
    // fails.
    RememberChosenFile(chooser.GetPath());
    const std::string chosen = FileSystemPath(chooser.GetPath());
    const std::optional<std::string> path = ResultsFilePath(chosen);
    // There is no completed path to report here, so the message names the file as chosen.
    if (!path) return ReportFailedSave(kSaveFileFailed, chosen, kResultsNameIsFolder, this);
    // The chooser asked about the name as typed, not about the completed one.
    if (*path != chosen) {
        // If the chooser hands back "run1", the file written is "run1.kvr", and an existing
        // "run1.kvr" has not been asked about yet. If "run1.kvr" was typed, both names are equal
        // and no second question appears.
        const wxString shown = ShownPath(*path);
        if (wxFileName::Exists(shown) &&
            ShowMessageBox(
                wxString::Format(_("%s already exists.\nDo you want to replace it?"), shown),
                wxYES_NO | wxICON_EXCLAMATION, this) != wxYES)
            return;
    }
    const std::string error =
        WriteResultsFile(*path, *category, record->score, record->description, record->counts);
    if (!error.empty()) ReportFailedSave(kSaveFileFailed, *path, error, this);
}

void CPropPageResults::OnLoadAndCompare() {
    wxFileDialog chooser(wxGetTopLevelParent(this), _("Open"), ChooserStartFolder(), wxEmptyString,
                         _(kResultsWildcard), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK) return;
    RememberChosenFile(chooser.GetPath());
    // The file counts as the selected category's when its second line contains the category's
    // name.
    const ResultsFileAnswer answer = ReadResultsFile(
        FileSystemPath(chooser.GetPath()), m_categoryCombo->GetStringSelection().utf8_string());
    switch (answer.status) {
        case ResultsFileStatus::CannotOpen:
            return;
        case ResultsFileStatus::OtherCategory:
            ShowMessageBox(_(kWrongCategory), wxOK | wxICON_STOP, this);
            return;
        case ResultsFileStatus::Ok:
            // Both fields are set before RefreshView, which reads them. A score of 0 means to it
            // that no file is loaded.
            m_loadedScore = answer.score;
            m_loadedDescription = answer.description;
            RefreshView();
            return;
    }
}

void CPropPageResults::OnSaveToDatabase() {
    // Asked before the record is read, so a No ends the action without the save dialog appearing.
    if (wxMessageBox(_(kConfirmText), _(kConfirmCaption),
                     wxYES_NO | wxYES_DEFAULT | wxICON_EXCLAMATION, this) == wxNO)
        return;
    const Category* category = FindCategory(m_categoryCombo->GetStringSelection().utf8_string());
    if (!category) return;
    const std::optional<ScoreRecord> record = ConfirmRecord(*category);
    if (!record) return;
    // The description comes before the score here, the reverse of WriteResultsFile.
    const std::string error =
        AppendDatabaseRecord(*category, record->description, record->score, record->counts);
    if (!error.empty())
        ReportFailedSave(kSaveDatabaseFailed, DatabaseFilePath(*category), error, this);
}
