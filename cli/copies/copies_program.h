// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/copies/copies_writer.h"
#include "cli/options/cli_options.h"
#include "settings/change_settings.h"

// kelvo-cli cpu|fpu --copies N or --scaling: runs the copies and prints their
// report with `writer`; answers the exit status.
int RunCopiesCommand(const CliOptions& options, const SettingsChoice& settings,
                     const CopiesWriter& writer);
