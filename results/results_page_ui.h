// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "widgets/property_page.h"

// Declares the results page, which draws the chosen category's comparison and starts the saving
// and loading of scores. The private event handlers drop the event and call the public methods, so
// code can start the same actions without one. The loaded score and description are shared state:
// OnLoadAndCompare sets them, a change of category clears the score, and RefreshView draws from
// them.
class wxButton;
class wxChoice;
class wxGauge;
class wxTextCtrl;

// The event table, SetText and Text find controls by these numbers, so each must be unique within
// the page.
enum ResultsPageIds {
    IDC_VIEW_GROUP = 1023,
    IDC_LABEL1 = 1024,
    IDC_LABEL2 = 1025,
    IDC_LABEL3 = 1026,
    IDC_LABEL4 = 1027,
    IDC_BAR1 = 1028,
    IDC_BAR2 = 1029,
    IDC_BAR3 = 1030,
    IDC_BAR4 = 1031,
    IDC_BTN_LOAD = 1032,
    IDC_COUNT_BEFORE = 1033,
    IDC_DEVICE_COUNT = 1034,
    IDC_COUNT_AFTER = 1035,
    IDC_SAVE_GROUP = 1036,
    IDC_BTN_SAVE_FILE = 1037,
    IDC_BTN_SAVE_DB = 1038,
    IDC_CATEGORY_AFTER = 1052,
    IDC_CATEGORY = 1054,
};

// The Results tab: this machine's latest score among the reference database's
// devices, with a fourth bar for a loaded results file.
class CPropPageResults : public PropertyPage {
public:
    explicit CPropPageResults(wxWindow* parent);

    bool OnInitDialog();
    void OnSetActive() override;
    wxButton* DefaultButton() const override;
    void OnSelchangeCategory();
    // To be called after the selection or the loaded score changes; neither redraws the page by
    // itself.
    void RefreshView();
    void OnSaveToFile();
    void OnLoadAndCompare();
    void OnSaveToDatabase();

    wxChoice* CategoryCombo() const { return m_categoryCombo; }
    wxButton* Button(int id) const;
    wxGauge* Bar(int id) const;
    wxString Text(int id) const;  // of a label edit or the device count

private:
    void BuildControls();
    void SetText(int id, const std::string& text);
    // The count of devices in the database as shown, and the words after it in the count's form.
    void SetDeviceCount(const std::string& shown, std::uint32_t count);
    void OnCategoryChoice(wxCommandEvent&) { OnSelchangeCategory(); }
    void OnSaveToFileClicked(wxCommandEvent&) { OnSaveToFile(); }
    void OnLoadClicked(wxCommandEvent&) { OnLoadAndCompare(); }
    void OnSaveToDatabaseClicked(wxCommandEvent&) { OnSaveToDatabase(); }

    // 0 means no file is loaded, and m_loadedDescription then has no meaning.
    std::uint32_t m_loadedScore = 0;
    std::string m_loadedDescription;
    // The controls are child windows, which wxWidgets deletes with their parent; these pointers do
    // not own them.
    wxGauge* m_bar4 = nullptr;
    wxGauge* m_bar3 = nullptr;
    wxGauge* m_bar1 = nullptr;
    wxGauge* m_bar2 = nullptr;
    wxChoice* m_categoryCombo = nullptr;
    wxButton* m_btnSaveDb = nullptr;
    wxButton* m_btnSaveFile = nullptr;
    wxButton* m_btnLoad = nullptr;

    wxDECLARE_EVENT_TABLE();
};
