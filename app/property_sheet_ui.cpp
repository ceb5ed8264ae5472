// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/property_sheet_ui.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include "app/about_page_ui.h"
#include "benchmark_page/benchmark_page_ui.h"
#include "results/results_page_ui.h"
#include "widgets/message_boxes.h"
#include "widgets/pictures.h"

// Puts the three tabs into one dialog and tells a page when it becomes the active one. The
// constructor fills the book and activates the first page itself; later page changes arrive in
// OnPageChanged, which passes the page to Activate.
BenchmarkSheet::BenchmarkSheet() {
    Create(nullptr, wxID_ANY, kProgramDisplayName);
    SetIcons(ApplicationIcons());
    CreateButtons(wxOK | wxCANCEL);

    wxBookCtrlBase* book = GetBookCtrl();
    m_benchmark = new CPropPageBenchmark(book);
    m_results = new CPropPageResults(book);
    m_about = new CPropPageAbout(book);
    for (PropertyPage* page : std::initializer_list<PropertyPage*>{m_benchmark, m_results, m_about})
        book->AddPage(page, page->Title());
    book->SetSelection(0);
    // Bound only after the pages are added and the first is selected, so that those steps cannot
    // activate a page before the layout is done.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &BenchmarkSheet::OnPageChanged, this);

    LayoutDialog();
    Activate(m_benchmark);
}

// Sets the default button anew at each change: a page without one of its own falls back to OK, so
// Enter does not stay tied to the previous tab's button.
void BenchmarkSheet::Activate(PropertyPage* page) {
    wxButton* button = page->DefaultButton();
    if (!button) button = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
    if (button) button->SetDefault();
    page->OnSetActive();
}

void BenchmarkSheet::OnPageChanged(wxBookCtrlEvent& event) {
    event.Skip();
    // Book events travel up from child windows, so one from a book inside a page would arrive here
    // too, with an index that means nothing in this book.
    if (event.GetEventObject() != GetBookCtrl()) return;
    auto* page = dynamic_cast<PropertyPage*>(GetBookCtrl()->GetPage(event.GetSelection()));
    if (page) Activate(page);
}
