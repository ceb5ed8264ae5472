// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "bench/run_conditions.h"
#include "bench/run_notes.h"

// The raw facts of a run's conditions as one JSON object.
std::string ConditionsJson(const RunConditions& conditions);

// The notes as a JSON array of {"key", "text", "figures"}.
std::string NotesJson(const std::vector<RunNote>& notes);

// A figure as JSON: whole numbers without a fraction, others to three decimals.
std::string JsonNumber(double value);
