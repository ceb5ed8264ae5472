// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_run.h"

#include <wx/app.h>

#include "app/property_sheet_ui.h"
#include "bench/benchmark_page_ui.h"
#include "results/current_scores_cleanup.h"

// Stops the run and waits for its workers before the score files are deleted, while the sheet that
// owns the logic still exists.
void RunBenchmarkSheet() {
    BenchmarkSheet sheet;
    wxTheApp->SetTopWindow(&sheet);
    sheet.ShowModal();
    sheet.BenchmarkPage()->Logic().Shutdown();
    DeleteCurrentScoreFiles();
    wxTheApp->SetTopWindow(nullptr);
}
