// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

class CPropPageAbout;
class CPropPageBenchmark;
class CPropPageResults;
class PropertyPage;

// The program's one window: a sheet with the Benchmark, Results and About
// tabs and only OK and Cancel.
class BenchmarkSheet : public wxPropertySheetDialog {
public:
    BenchmarkSheet();

    CPropPageBenchmark* BenchmarkPage() const { return m_benchmark; }
    CPropPageResults* ResultsPage() const { return m_results; }
    CPropPageAbout* AboutPage() const { return m_about; }

private:
    void OnPageChanged(wxBookCtrlEvent& event);
    void Activate(PropertyPage* page);

    CPropPageBenchmark* m_benchmark = nullptr;
    CPropPageResults* m_results = nullptr;
    CPropPageAbout* m_about = nullptr;
};
