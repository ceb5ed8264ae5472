// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/compare/compare_report.h"
#include "cli/compare/compare_text.h"

// How the comparison is reported, chosen once for the call: by CompareText
// or CompareJson.
class CompareWriter {
public:
    virtual ~CompareWriter() = default;
    virtual std::string Compared(const CompareReport& report) const = 0;
};

// What `kelvo-cli compare BASE NEW` was asked to do.
struct CompareOptions {
    std::string basePath;
    std::string newPath;
    std::optional<std::string> plotPath;  // an SVG picture to write
    // Exit with kExitRegression when NEW is slower than BASE by more than
    // this many per cent with the whole 95 % interval beyond it, and with
    // kExitFailed when a test of BASE cannot be judged so.
    std::optional<double> failIfSlowerPercent;
};

// NEW is slower than the option allows, and the runs show it.
constexpr int kExitRegression = 3;

// Reads both files, prints the comparison by its writer to `out`, writes
// the picture, and answers the exit status: kExitDone, kExitFailed when an
// input cannot be read (one line on `err` naming the file), the picture
// would replace an input (refused before anything is written), cannot be
// written or the gate cannot judge a test, kExitRegression for a regression
// that the runs show.
int RunCompare(const CompareOptions& options, const CompareWriter& writer, std::ostream& out,
               std::ostream& err);
