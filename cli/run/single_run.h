// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/options/cli_options.h"
#include "cli/report/run_report.h"
#include "settings/change_settings.h"

// One run of a test, as a click of its button runs it, with the settings as
// the dialog's OK would store them.
struct SingleRun {
    int status = 0;  // an exit status of kelvo-cli; the report is there when it is kExitDone
    std::optional<RunReport> report;
    std::string completion;  // the completion message, as the page showed it
};

// Runs options.test once, to its end or to a stop signal, and reads its result
// back from its current-score file, which lives in a private folder for the
// length of the call. Errors are printed to standard error as they happen.
// The label goes before the status on the progress line, e.g. "Run 2 of 5: ".
// release, when given, is called once the run is set up and just before the
// test starts; the run is cancelled, never started, when it answers false.
SingleRun RunOnce(const CliOptions& options, const SettingsChoice& settings,
                  const std::string& progressLabel = {}, const std::function<bool()>& release = {});
