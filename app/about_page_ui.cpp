// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_page_ui.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "kelvo_version.h"
#include "widgets/pictures.h"
#include "widgets/translate.h"

// Builds the About tab in one pass: the constructor creates an icon and four texts as children of
// the page, then arranges them with nested sizers. The texts form a column, icon and column form a
// row, and the row sits in the page's top sizer. Distances are written in dialog units and turned
// into pixels by du, so they grow with the page's font. The page deletes its child windows, and
// each sizer the ones inside it, so nothing is deleted here.
CPropPageAbout::CPropPageAbout(wxWindow* parent) : PropertyPage(parent, _("About")) {
    const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
    auto* icon = new wxStaticBitmap(this, wxID_ANY, EmbeddedBitmap("icon-32"));

    // SetLabelText: these lines show ampersands as they are, never as mnemonics.
    auto* product = new wxStaticText(this, wxID_ANY, wxEmptyString);
    product->SetLabelText("Kelvo Benchmark, Version 1.01");
    auto* credit = new wxStaticText(this, wxID_ANY, wxEmptyString);
    // The numbered placeholders let a translation put the version before the name.
    credit->SetLabelText(
        wxString::Format(_("The %1$s project, version %2$s"), KELVO_PRODUCT_NAME, KELVO_VERSION));
    auto* contact = new wxStaticText(this, wxID_ANY,
                                     _("Please report problems on the project's issue tracker."));
    auto* licence = new wxStaticText(this, wxID_ANY,
                                     _("Free software under the GNU General Public License,\n"
                                       "version 3 or later (GPL-3.0-or-later), with NO WARRANTY."));

    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(product);
    texts->AddSpacer(du(0, 8).y);
    texts->Add(credit);
    texts->AddSpacer(du(0, 16).y);
    texts->Add(contact);
    texts->AddSpacer(du(0, 8).y);
    texts->Add(licence);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(icon, 0, wxALIGN_TOP | wxTOP, du(0, 8).y);
    row->AddSpacer(du(9, 0).x);
    row->Add(texts);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(du(0, 33).y);
    top->Add(row, 0, wxLEFT, du(66, 0).x);
    // Takes up the spare height, so that the row stays at the top when the page grows.
    top->AddStretchSpacer();
    SetSizer(top);
}
