// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/timer.h>

#include <map>
#include <memory>

#include "benchmark_page/benchmark_page.h"
#include "widgets/property_page.h"

// Puts a tab page on screen with wxWidgets and hides the toolkit behind the PageView interface.
// Callers name controls by PageButton and PageList values and pass plain strings and numbers, so
// they need no wx types, while the accessors hand out the underlying widgets. Widgets appear here
// only as pointers, so forward declarations are enough.
class wxBitmapButton;
class wxSizer;
class wxButton;
class wxGauge;
class wxListBox;
class wxTextCtrl;

// Unscoped, so a value converts implicitly to the int that wxWidgets takes as a window id. The
// numbers have gaps, so give a new control one not already used here.
enum BenchmarkPageIds {
    IDC_BTN_CPU = 1007,
    IDC_BTN_HDD = 1008,
    IDC_BTN_FPU = 1010,
    IDC_STATUS = 1011,
    IDC_BTN_2D = 1012,
    IDC_PROGRESS = 1013,
    IDC_BTN_CHANGE = 1019,
    IDC_LIST_CPU = 1037,
    IDC_LIST_FPU = 1038,
    IDC_LIST_2D = 1039,
    IDC_LIST_HDD = 1040,
    IDC_LIST_SETTINGS = 1041,
};

// The Benchmark tab: four test buttons with their result lists, the settings
// list with its Change button, the status line and the progress bar.
class CPropPageBenchmark : public PropertyPage, public PageView {
public:
    explicit CPropPageBenchmark(wxWindow* parent);
    ~CPropPageBenchmark() override;

    // Dereferences m_logic without a check, so it may be called only while that pointer is set.
    BenchmarkPageLogic& Logic() { return *m_logic; }

    wxButton* DefaultButton() const override;
    bool OnInitDialog();
    void OnTestButton(TestKind kind);
    void OnTimer(int id);
    void OnChangeSettings();

    // PageView
    void SetButtonPicture(PageButton button, PagePicture picture) override;
    void EnableButton(PageButton button, bool enable) override;
    void SetStatusText(const std::string& text) override;
    void SetProgressRange(unsigned maximum) override;
    void SetProgressPosition(unsigned position) override;
    void StartTimer(int id, unsigned milliseconds) override;
    void StopTimer(int id) override;
    int ListCount(PageList list) const override;
    std::string ListLine(PageList list, int index) const override;
    void AppendListLine(PageList list, const std::string& text) override;
    void SelectListLine(PageList list, int index) override;
    void ClearList(PageList list) override;
    void ShowExclamation(const std::string& text) override;
    void ShowInformation(const std::string& text) override;

    wxButton* Button(PageButton button) const;
    wxListBox* List(PageList list) const;
    wxTextCtrl* Status() const { return m_status; }
    wxGauge* Progress() const { return m_progress; }
    bool IsTimerRunning(int id) const;

private:
    void BuildControls();
    void AddTestRow(wxWindow* box, wxSizer* grid, const KindDescriptor& kind);
    void OnTimerEvent(wxTimerEvent& event);
    void OnChangeClicked(wxCommandEvent&) { OnChangeSettings(); }

    // These pointers do not own their widgets: wxWidgets deletes child windows along with their
    // parent.
    std::map<PageButton, wxButton*> m_buttons;
    std::map<PageList, wxListBox*> m_lists;
    wxGauge* m_progress = nullptr;
    wxTextCtrl* m_status = nullptr;

    // Keyed by timer id, so there is at most one timer per id. A wxTimer is not a window and no
    // parent deletes it, hence the owning pointers.
    std::map<int, std::unique_ptr<wxTimer>> m_timers;
    unsigned m_progressMaximum = 0;
    // Declared after the maps and timers, so it is destroyed before them.
    std::unique_ptr<BenchmarkPageLogic> m_logic;

    wxDECLARE_EVENT_TABLE();
};
