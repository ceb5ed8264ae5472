#include "app/bench_app.h"

#include "app/program_run.h"

bool CBenchApp::OnInit() { return InitInstance(); }

bool CBenchApp::InitInstance() {
    RunBenchmarkSheet();
    return false;
}
