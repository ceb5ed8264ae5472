// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bench_app.h"

#include "app/program_run.h"
#include "app/user_language.h"

bool CBenchApp::OnInit() {
    UseUserLanguage();
    return InitInstance();
}

bool CBenchApp::InitInstance() {
    RunBenchmarkSheet();
    return false;
}
