// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "bench/run_conditions.h"
#include "bench/run_notes.h"
#include "cli/report/json_writer.h"

// The raw facts of a run's conditions as one JSON object.
JsonValue ConditionsJson(const RunConditions& conditions);

// The notes as a JSON array of {"key", "text", "figures"}.
JsonValue NotesJson(const std::vector<RunNote>& notes);
