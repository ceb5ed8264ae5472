// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/results_page_ui.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <limits>
#include <string>

#include "platform/text/translation.h"
#include "results/categories.h"
#include "results/comparison.h"
#include "results/score_files.h"
#include "results/text_fields_ui.h"
#include "widgets/control_width.h"
#include "widgets/shown_text.h"
#include "widgets/translate.h"

namespace {

// A gauge cannot draw an empty range: a range of 0 shows as an empty bar.
void SetBarRange(wxGauge* bar, std::uint32_t range) {
    const int shown = std::max(1, static_cast<int>(range));
    // The value is dropped before the range shrinks, so the gauge never holds a value beyond its
    // range.
    if (bar->GetValue() > shown) bar->SetValue(0);
    bar->SetRange(shown);
}

void SetBarPosition(wxGauge* bar, std::uint32_t position) {
    // Cut to the gauge's present range, so a caller has to set the range before the position.
    bar->SetValue(std::min(static_cast<int>(position), bar->GetRange()));
}

// The device count's field fits the most records a database can count, in
// the field's widest digit, and is never narrower than the layout's width.
void FitLargestCount(wxTextCtrl* field, int layoutWidth) {
    // The largest 32-bit count, 4294967295, has ten digits.
    const std::size_t digits = std::to_string(std::numeric_limits<std::uint32_t>::max()).size();
    int widest = 0;
    // Digits may differ in width in a proportional font, so a row of each one is measured.
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, field->GetTextExtent(wxString(digit, digits)).x);
    // The text's width alone would be too narrow: GetSizeFromTextSize adds the field's own borders
    // and margins.
    field->SetMinSize(wxSize(std::max(layoutWidth, field->GetSizeFromTextSize(widest).x), -1));
}

// The words after the database's count of devices, in the form the count takes.
wxString DevicesAfterCount(std::uint32_t count) {
    // TRANSLATORS: follows the number of devices in the database ("12 devices.").
    // English keeps this one form for every count.
    return wxPLURAL("devices.", "devices.", count);
}

// A bar draws its score to a scale: its tooltip gives the number itself and
// whose score it is. A bar without a record has none.
void SetBarTip(wxGauge* bar, std::uint32_t score, const wxString& description) {
    if (score == 0) {
        bar->UnsetToolTip();
        return;
    }
    // The numbered arguments let a translation put the description before the score. Stripping
    // drops padding such as the space that ScanDatabase puts after each description.
    bar->SetToolTip(wxString::Format(_("Score: %1$u\n%2$s"), unsigned{score},
                                     description.Strip(wxString::both)));
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CPropPageResults, PropertyPage)
    EVT_CHOICE(IDC_CATEGORY, CPropPageResults::OnCategoryChoice)
    EVT_BUTTON(IDC_BTN_SAVE_FILE, CPropPageResults::OnSaveToFileClicked)
    EVT_BUTTON(IDC_BTN_LOAD, CPropPageResults::OnLoadClicked)
    EVT_BUTTON(IDC_BTN_SAVE_DB, CPropPageResults::OnSaveToDatabaseClicked)
wxEND_EVENT_TABLE()
    // clang-format on

    CPropPageResults::CPropPageResults(wxWindow* parent)
    : PropertyPage(parent, _("Results")) {
    // The controls come first because the other methods use their pointers unchecked. The category
    // list stays empty until OnSetActive fills it.
    BuildControls();
    OnInitDialog();
}

bool CPropPageResults::OnInitDialog() {
    m_loadedScore = 0;
    return true;
}

void CPropPageResults::BuildControls() {
    // Sizes are given in dialog units, which follow the font, so the layout keeps its proportions
    // when the font changes.
    const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
    const int gap = du(4, 0).x;

    auto* view = new wxStaticBoxSizer(
        new wxStaticBox(this, IDC_VIEW_GROUP, _("View benchmark results")), wxVERTICAL);
    wxWindow* viewBox = view->GetStaticBox();

    auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
    categoryRow->Add(new wxStaticText(viewBox, wxID_ANY, _("Display results for:")), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    // The list sorts itself, so an entry's index does not tell its place in Categories();
    // RefreshView looks the category up by name instead.
    m_categoryCombo = new wxChoice(viewBox, IDC_CATEGORY, wxDefaultPosition,
                                   wxSize(du(66, 0).x, -1), 0, nullptr, wxCB_SORT);
    categoryRow->Add(m_categoryCombo, 0, wxALIGN_CENTER_VERTICAL);
    categoryRow->Add(new wxStaticText(viewBox, IDC_CATEGORY_AFTER, _("devices category.")), 0,
                     wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    view->Add(categoryRow, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, du(0, 10).y);
    view->AddSpacer(du(0, 14).y);

    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    countRow->Add(
        new wxStaticText(viewBox, IDC_COUNT_BEFORE, _("The database contains results for:")), 0,
        wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    auto* count = new NoTabStopField(viewBox, IDC_DEVICE_COUNT, wxTE_CENTRE);
    // Needs the field to exist already, since the text is measured in the field's own font.
    FitLargestCount(count, du(28, 0).x);
    countRow->Add(count, 0, wxALIGN_CENTER_VERTICAL);
    countRow->Add(new wxStaticText(viewBox, IDC_COUNT_AFTER, DevicesAfterCount(0)), 0,
                  wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    view->Add(countRow, 0, wxLEFT | wxRIGHT, du(7, 0).x);
    view->AddSpacer(du(0, 9).y);

    // Above, this and below rows, then the other row a little apart.
    auto* rows = new wxFlexGridSizer(2, du(0, 3).y, du(5, 0).x);
    // Spare width goes to the bars' column, and the labels keep theirs.
    rows->AddGrowableCol(1);
    // Each entry points at the member that is to hold its gauge, so the loop below fills m_bar1 to
    // m_bar4. Only the fourth label keeps the default border.
    const struct {
        int labelId;
        long border;
        wxGauge** bar;
        int barId;
    } kRows[] = {{IDC_LABEL1, wxBORDER_NONE, &m_bar1, IDC_BAR1},
                 {IDC_LABEL2, wxBORDER_NONE, &m_bar2, IDC_BAR2},
                 {IDC_LABEL3, wxBORDER_NONE, &m_bar3, IDC_BAR3},
                 {IDC_LABEL4, 0, &m_bar4, IDC_BAR4}};
    for (const auto& row : kRows) {
        // The grid has two columns, so a gap between rows takes two spacers, one for each cell. A
        // single one would push the label into the bars' column.
        if (row.labelId == IDC_LABEL4) {
            rows->AddSpacer(du(0, 4).y);
            rows->AddSpacer(du(0, 4).y);
        }
        auto* label = new NoTabStopField(viewBox, row.labelId, wxTE_RIGHT | row.border,
                                         wxSize(du(91, 0).x, -1));
        // Without a border and in the box's colour, the field looks like plain text.
        if (row.border == wxBORDER_NONE) label->SetBackgroundColour(viewBox->GetBackgroundColour());
        *row.bar = new wxGauge(viewBox, row.barId, 1, wxDefaultPosition, wxSize(du(180, 9).x, -1),
                               wxGA_HORIZONTAL | wxGA_SMOOTH);
        rows->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        rows->Add(*row.bar, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    }
    view->Add(rows, 0, wxEXPAND | wxLEFT | wxRIGHT, du(7, 0).x);

    m_btnLoad = new wxButton(viewBox, IDC_BTN_LOAD, _("Load and compare..."));
    AtLeastWide(m_btnLoad, du(75, 0).x);
    auto* loadRow = new wxBoxSizer(wxHORIZONTAL);
    // Takes up the free width, which moves the button to the right, up to the fixed margin added
    // after it.
    loadRow->AddStretchSpacer();
    loadRow->Add(m_btnLoad);
    loadRow->AddSpacer(du(22, 0).x);
    view->Add(loadRow, 0, wxEXPAND | wxTOP | wxBOTTOM, du(0, 4).y);

    auto* save = new wxStaticBoxSizer(new wxStaticBox(this, IDC_SAVE_GROUP, _("Save results")),
                                      wxHORIZONTAL);
    wxWindow* saveBox = save->GetStaticBox();
    m_btnSaveFile = new wxButton(saveBox, IDC_BTN_SAVE_FILE, _("Save to file..."));
    AtLeastWide(m_btnSaveFile, du(75, 0).x);
    m_btnSaveDb = new wxButton(saveBox, IDC_BTN_SAVE_DB, _("Save to program's database..."));
    AtLeastWide(m_btnSaveDb, du(104, 0).x);
    // This stretch and the one at the end share the free width equally, which centres the two
    // buttons.
    save->AddStretchSpacer();
    save->Add(m_btnSaveFile, 0, wxTOP | wxBOTTOM, du(0, 8).y);
    save->AddSpacer(du(29, 0).x);
    save->Add(m_btnSaveDb, 0, wxTOP | wxBOTTOM, du(0, 8).y);
    save->AddStretchSpacer();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(view, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, du(7, 0).x);
    top->AddSpacer(du(0, 2).y);
    top->Add(save, 0, wxEXPAND | wxLEFT | wxRIGHT, du(15, 0).x);
    SetSizerAndFit(top);
}

// Builds the category list anew each time the tab is shown, since a benchmark run in the meantime
// may have written a current score. The selection therefore goes back to the first entry.
void CPropPageResults::OnSetActive() {
    m_categoryCombo->Enable();
    m_categoryCombo->Clear();
    int listed = 0;
    for (const Category& category : Categories()) {
        // Only a category whose current-score file can be opened is offered, as the page compares
        // and saves that score.
        if (CurrentScoreExists(category)) {
            m_categoryCombo->Append(category.name);
            ++listed;
        }
    }
    if (listed == 0) {
        for (wxWindow* control : std::initializer_list<wxWindow*>{m_categoryCombo, m_btnLoad,
                                                                  m_btnSaveFile, m_btnSaveDb})
            control->Disable();
    } else {
        m_categoryCombo->Enable();
        // Index 0 is the first name in sorted order, whichever category was appended first.
        // Setting it from code sends no choice event, so RefreshView is called directly below.
        m_categoryCombo->SetSelection(0);
        // Undoes the disabling from an earlier showing of the tab that had no scores to list.
        for (wxButton* button : {m_btnLoad, m_btnSaveFile, m_btnSaveDb}) button->Enable();
        RefreshView();
    }
    PropertyPage::OnSetActive();
}

// "Save to file..." is the page's default button, as long as its tab is shown.
wxButton* CPropPageResults::DefaultButton() const { return m_btnSaveFile; }

void CPropPageResults::OnSelchangeCategory() {
    // A loaded score is compared within one category, so it is dropped when the choice changes.
    // The description may stay behind, because RefreshView reads it only while the score is above
    // 0.
    m_loadedScore = 0;
    RefreshView();
}

// Clears the view first and then fills in what the comparison gives, so that nothing from the
// category shown before remains where the new one has no record.
void CPropPageResults::RefreshView() {
    const std::string name = m_categoryCombo->GetStringSelection().utf8_string();
    // A loaded score of 0 means that no file is loaded; otherwise the fourth row keeps its content
    // until it is set again below.
    if (m_loadedScore == 0) {
        SetBarPosition(m_bar4, 0);
        SetText(IDC_LABEL4, " ");
    }
    SetText(IDC_LABEL1, " ");
    SetText(IDC_LABEL3, " ");
    SetBarPosition(m_bar1, 0);
    SetBarPosition(m_bar3, 0);
    SetDeviceCount("-", 0);
    for (wxGauge* bar : {m_bar1, m_bar2, m_bar3}) SetBarTip(bar, 0, wxEmptyString);
    if (m_loadedScore == 0) SetBarTip(m_bar4, 0, wxEmptyString);

    const Category* category = FindCategory(name);
    // Without a known category the view stays cleared, with "-" as the device count.
    if (!category) return;
    SetText(IDC_LABEL2, platform::Translated(category->thisLabel));
    // Stands only while no file is loaded: the loaded description replaces it at the end.
    SetText(IDC_LABEL4, platform::Translated(category->otherLabel));

    const Comparison comparison = CompareWithDatabase(*category, m_loadedScore);
    SetDeviceCount(std::to_string(comparison.deviceCount), comparison.deviceCount);
    const BarLengths bars = BarLengthsOf(comparison, *category, m_loadedScore);
    // The ranges go before the positions, which SetBarPosition cuts to the range: against the
    // initial range of 1, a position of 800 would end up as 1. One range for all four bars keeps
    // their lengths comparable.
    for (wxGauge* bar : {m_bar1, m_bar2, m_bar3, m_bar4}) SetBarRange(bar, bars.range);
    SetBarPosition(m_bar2, bars.thisBar);
    // The tooltip takes its description from the label, so the label's text has to be set before
    // this call. The same holds for the other bars.
    SetBarTip(m_bar2, comparison.thisScore, Text(IDC_LABEL2));
    SetBarPosition(m_bar1, bars.above);
    SetText(IDC_LABEL1, comparison.aboveText);
    SetBarTip(m_bar1, comparison.aboveScore, Text(IDC_LABEL1));
    // A score of 0 here means no record below, and the third row stays as cleared above.
    if (comparison.belowScore > 0) {
        SetBarPosition(m_bar3, bars.below);
        SetText(IDC_LABEL3, comparison.belowText);
        SetBarTip(m_bar3, comparison.belowScore, Text(IDC_LABEL3));
    }
    if (m_loadedScore > 0) {
        SetBarPosition(m_bar4, bars.loaded);
        SetText(IDC_LABEL4, m_loadedDescription);
        SetBarTip(m_bar4, m_loadedScore, Text(IDC_LABEL4));
    }
}

// A label shows only the start of a long description: its tooltip shows it whole.
void CPropPageResults::SetText(int id, const std::string& text) {
    // The cast is unchecked: `id` has to be that of a text field made in BuildControls.
    auto* field = static_cast<wxTextCtrl*>(FindWindow(id));
    // ChangeValue, unlike SetValue, sends no text event.
    field->ChangeValue(ShownText(text));
    if (id == IDC_DEVICE_COUNT) return;
    const wxString shown = field->GetValue();
    // The single space that RefreshView writes into an empty label counts as empty here, so a
    // cleared label loses its old tooltip too.
    if (shown.Strip(wxString::both).empty())
        field->UnsetToolTip();
    else
        field->SetToolTip(shown);
}

void CPropPageResults::SetDeviceCount(const std::string& shown, std::uint32_t count) {
    SetText(IDC_DEVICE_COUNT, shown);
    auto* words = static_cast<wxStaticText*>(FindWindow(IDC_COUNT_AFTER));
    const wxString label = DevicesAfterCount(count);
    // Most refreshes leave the words alone, and the row is then not laid out again.
    if (words->GetLabel() == label) return;
    words->SetLabel(label);
    // A new label can differ in width, so its row is arranged afresh.
    words->GetContainingSizer()->Layout();
}

wxString CPropPageResults::Text(int id) const {
    // Gives the text as the field holds it, after ShownText, which may not be the string passed to
    // SetText. The id has to be that of a text field.
    return static_cast<wxTextCtrl*>(FindWindow(id))->GetValue();
}

wxButton* CPropPageResults::Button(int id) const {
    // Searches the page's three action buttons only; another id gives null, which the caller has
    // to expect.
    for (wxButton* button : {m_btnSaveDb, m_btnSaveFile, m_btnLoad})
        if (button->GetId() == id) return button;
    return nullptr;
}

wxGauge* CPropPageResults::Bar(int id) const {
    // Compares ids, so the order of the list does not matter; an id that is no bar's gives null.
    for (wxGauge* bar : {m_bar4, m_bar3, m_bar1, m_bar2})
        if (bar->GetId() == id) return bar;
    return nullptr;
}
