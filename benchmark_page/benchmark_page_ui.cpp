// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchmark_page/benchmark_page_ui.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <stdexcept>

#include "settings/change_command_ui.h"
#include "widgets/control_width.h"
#include "widgets/message_boxes.h"
#include "widgets/pictures.h"
#include "widgets/shown_text.h"
#include "widgets/translate.h"

namespace {

// What only the window knows of each test kind: its controls' ids, its
// button's label and the embedded picture it shows while idle.
struct KindControls {
    TestKind kind;
    int buttonId;
    int listId;
    const char* label;
    const char* idlePicture;
};

// Each kind in KindDescriptors() needs a row here: AddTestRow looks it up while the page is built,
// and ControlsOf throws when there is none.
constexpr KindControls kKindControls[] = {
    {TestKind::Cpu, IDC_BTN_CPU, IDC_LIST_CPU, "CPU", "cpu"},
    {TestKind::Fpu, IDC_BTN_FPU, IDC_LIST_FPU, "FPU", "fpu"},
    {TestKind::Card2D, IDC_BTN_2D, IDC_LIST_2D, "2DCard", "card2d"},
    {TestKind::Hdd, IDC_BTN_HDD, IDC_LIST_HDD, "HDD", "hdd"},
};

const KindControls& ControlsOf(TestKind kind) {
    for (const KindControls& controls : kKindControls)
        if (controls.kind == kind) return controls;
    throw std::out_of_range("no controls for test kind " + std::to_string(int(kind)));
}

// Found through the descriptors' idle pictures, where the first match wins, so two kinds must not
// share one. A picture that is no kind's idle picture is shown as "running".
const char* PictureName(PagePicture picture) {
    for (const KindDescriptor& kind : KindDescriptors())
        if (kind.idlePicture == picture) return ControlsOf(kind.kind).idlePicture;
    return "running";
}

// A list line keeps the bytes it was given: the line shows them as text, but
// the current-score file takes the description from the line as it was made.
class LineBytes : public wxClientData {
public:
    explicit LineBytes(std::string bytes) : bytes_(std::move(bytes)) {}
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CPropPageBenchmark, PropertyPage)
    EVT_TIMER(wxID_ANY, CPropPageBenchmark::OnTimerEvent)
    EVT_BUTTON(IDC_BTN_CHANGE, CPropPageBenchmark::OnChangeClicked)
wxEND_EVENT_TABLE()
    // clang-format on

    CPropPageBenchmark::CPropPageBenchmark(wxWindow* parent)
    : PropertyPage(parent, _("Benchmark")) {
    // The controls come first because InitDialog, called at the end, fills the lists and sets the
    // button pictures through m_lists and m_buttons.
    BuildControls();
    for (int id : {TIMER_BENCH_END, TIMER_PROGRESS, TIMER_PHASE})
        m_timers[id] = std::make_unique<wxTimer>(this, id);
    m_logic = std::make_unique<BenchmarkPageLogic>(*this);
    platform::WorkerRequests().SetAnswerer(this);
    // The nudge only queues the call, so Serve runs later from the event loop, where windows may
    // be used, and not in the thread that nudged. The queued call captures nothing and holds no
    // pointer to the page.
    platform::WorkerRequests().SetNudge(
        [] { wxTheApp->CallAfter([] { platform::WorkerRequests().Serve(); }); });
    OnInitDialog();
}

// The constructor calls this itself once m_logic exists; InitDialog then calls back into this page
// as its PageView.
bool CPropPageBenchmark::OnInitDialog() {
    m_logic->InitDialog();
    return true;
}

// WorkerRequests() is not owned by the page and was given a pointer to it, so both registrations
// are taken back before the page is gone.
CPropPageBenchmark::~CPropPageBenchmark() {
    platform::WorkerRequests().SetNudge(nullptr);
    platform::WorkerRequests().SetAnswerer(nullptr);
}

// Every control the logic addresses by PageButton or PageList must be entered in m_buttons or
// m_lists here or in AddTestRow, because the lookups throw for a missing entry.
void CPropPageBenchmark::BuildControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Sizes are given in dialog units, which wx scales by the font, so the controls grow with
    // larger text.
    const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };

    auto* settings = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Settings"));
    wxWindow* settingsBox = settings->GetStaticBox();
    // wxLB_SORT puts the lines in text order, so a line's index need not follow the order in which
    // lines were appended.
    auto* listSettings = new wxListBox(settingsBox, IDC_LIST_SETTINGS, wxDefaultPosition,
                                       du(229, 37), 0, nullptr, wxLB_SORT | wxLB_SINGLE);
    auto* change = new wxButton(settingsBox, IDC_BTN_CHANGE, _("Change..."));
    AtLeastWide(change, du(52, 12).x);
    settings->Add(listSettings, 1, wxEXPAND | wxALL, 5);
    settings->Add(change, 0, wxALIGN_TOP | wxALL, 5);
    m_lists[PageList::Settings] = listSettings;
    m_buttons[PageButton::Change] = change;
    top->Add(settings, 0, wxEXPAND | wxALL, 7);

    auto* tests = new wxStaticBoxSizer(wxVERTICAL, this, _("Tests"));
    wxWindow* testsBox = tests->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 8, 8);
    grid->AddGrowableCol(1);
    for (const KindDescriptor& kind : KindDescriptors()) AddTestRow(testsBox, grid, kind);
    tests->Add(grid, 1, wxEXPAND | wxALL, 5);
    top->Add(tests, 1, wxEXPAND | wxLEFT | wxRIGHT, 7);

    auto* status = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    wxWindow* statusBox = status->GetStaticBox();
    // A height of -1 leaves the height to the control's own best size; only the width comes from
    // dialog units.
    m_status = new wxTextCtrl(statusBox, IDC_STATUS, wxEmptyString, wxDefaultPosition,
                              wxSize(du(235, 12).x, -1), wxTE_READONLY);
    m_progress = new wxGauge(statusBox, IDC_PROGRESS, 1, wxDefaultPosition,
                             wxSize(du(232, 7).x, -1), wxGA_HORIZONTAL);
    status->Add(m_status, 0, wxEXPAND | wxALL, 5);
    status->Add(m_progress, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    top->Add(status, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 7);

    SetSizerAndFit(top);
}

// A test's button and its result list, side by side.
void CPropPageBenchmark::AddTestRow(wxWindow* box, wxSizer* grid, const KindDescriptor& kind) {
    const KindControls& controls = ControlsOf(kind.kind);
    const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
    // Created with an empty bitmap; the picture follows when InitDialog calls SetButtonPicture.
    auto* button =
        new wxBitmapButton(box, controls.buttonId, wxBitmap(), wxDefaultPosition, du(36, 34));
    button->SetLabel(controls.label);
    button->SetToolTip(wxString::Format(_("%s test"), controls.label));
    // Bound on the page and told apart by the button's id. The kind is captured by value, since
    // the handler outlives this call and its reference parameter.
    Bind(
        wxEVT_BUTTON, [this, test = kind.kind](wxCommandEvent&) { OnTestButton(test); },
        controls.buttonId);
    auto* list = new wxListBox(box, controls.listId, wxDefaultPosition, du(245, 29), 0, nullptr,
                               wxLB_SINGLE);
    grid->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(list, 1, wxEXPAND);
    // Entered under the descriptor's own keys, which are the ones the page logic uses to address
    // this row.
    m_buttons[kind.ownButton] = button;
    m_lists[kind.resultList] = list;
}

// The first test, the CPU's, is the page's default button, as long as its tab is shown.
wxButton* CPropPageBenchmark::DefaultButton() const {
    return Button(KindDescriptors().front().ownButton);
}

void CPropPageBenchmark::OnTestButton(TestKind kind) { m_logic->OnTestButton(kind); }
void CPropPageBenchmark::OnTimer(int id) { m_logic->OnTimer(id); }
void CPropPageBenchmark::OnChangeSettings() { RunChangeCommand(this, *this); }

void CPropPageBenchmark::OnTimerEvent(wxTimerEvent& event) { OnTimer(event.GetId()); }

// Throws std::out_of_range for a button that was never entered, as List does for a list.
wxButton* CPropPageBenchmark::Button(PageButton button) const { return m_buttons.at(button); }

wxListBox* CPropPageBenchmark::List(PageList list) const { return m_lists.at(list); }

void CPropPageBenchmark::SetButtonPicture(PageButton button, PagePicture picture) {
    Button(button)->SetBitmap(EmbeddedBitmap(PictureName(picture)));
}

void CPropPageBenchmark::EnableButton(PageButton button, bool enable) {
    Button(button)->Enable(enable);
}

void CPropPageBenchmark::SetStatusText(const std::string& text) {
    // ChangeValue, unlike SetValue, sends no text-changed event.
    m_status->ChangeValue(ShownText(text));
}

// A gauge cannot have an empty range: a 0-second run shows empty, then full.
void CPropPageBenchmark::SetProgressRange(unsigned maximum) {
    // The true maximum is kept apart from the gauge's range, so that SetProgressPosition can still
    // tell a 0-second run from a 1-second one, both of which have a range of 1.
    m_progressMaximum = maximum;
    m_progress->SetRange(std::max(1u, maximum));
}

void CPropPageBenchmark::SetProgressPosition(unsigned position) {
    // Limited to the maximum because a gauge accepts no value beyond its range: with a maximum of
    // 10, position 12 is shown as 10.
    const unsigned shown =
        m_progressMaximum == 0 ? (position > 0 ? 1 : 0) : std::min(position, m_progressMaximum);
    m_progress->SetValue(static_cast<int>(shown));
}

void CPropPageBenchmark::StartTimer(int id, unsigned milliseconds) {
    // The timer repeats until StopTimer. Starting one that already runs restarts it with the new
    // period, which EndOfRun relies on when it shortens the end timer to its retry period.
    m_timers.at(id)->Start(static_cast<int>(milliseconds));
}

void CPropPageBenchmark::StopTimer(int id) { m_timers.at(id)->Stop(); }

bool CPropPageBenchmark::IsTimerRunning(int id) const { return m_timers.at(id)->IsRunning(); }

int CPropPageBenchmark::ListCount(PageList list) const {
    return static_cast<int>(List(list)->GetCount());
}

// Gives the bytes as they were appended, not the text on screen. The index must name an existing
// line, and the unchecked cast holds only because AppendListLine attaches a LineBytes to each
// line.
std::string CPropPageBenchmark::ListLine(PageList list, int index) const {
    const auto* line =
        static_cast<const LineBytes*>(List(list)->GetClientObject(static_cast<unsigned>(index)));
    return line->Bytes();
}

void CPropPageBenchmark::AppendListLine(PageList list, const std::string& text) {
    // The list takes ownership of the LineBytes and deletes it together with its line, so nothing
    // here may delete it or keep a pointer to it.
    List(list)->Append(ShownText(text), new LineBytes(text));
}

void CPropPageBenchmark::SelectListLine(PageList list, int index) {
    // Selecting from code sends no selection event, so no handler runs because of it.
    List(list)->SetSelection(index);
}

void CPropPageBenchmark::ClearList(PageList list) { List(list)->Clear(); }

void CPropPageBenchmark::ShowExclamation(const std::string& text) {
    ShowMessageBox(ShownText(text), wxOK | wxICON_EXCLAMATION, this);
}

void CPropPageBenchmark::ShowInformation(const std::string& text) {
    ShowMessageBox(ShownText(text), wxOK | wxICON_INFORMATION, this);
}
