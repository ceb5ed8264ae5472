// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/run_all.h"

#include <cstdio>

#include "bench/kind_descriptor.h"

namespace {

// Builds the table that closes a run of all tests. The rows are looked through once to choose
// between the short and the series layout, then each is formatted through Row, which also makes
// the heading.
std::string Row(const char* test, const std::string& score, const std::string& rest) {
    char line[160];
    // snprintf cuts a line that outgrows the buffer, and its newline would go first, so wider
    // columns need a larger buffer.
    std::snprintf(line, sizeof line, "%-6s %12s%s\n", test, score.c_str(), rest.c_str());
    return line;
}

// The median's interval, "±1.2 %", or "-" below the runs it needs; right-aligned
// by the characters shown, "±" being two bytes.
std::string IntervalColumn(const RunSummary& s) {
    constexpr std::size_t kWidth = 10;
    if (!s.interval) return std::string(kWidth - 1, ' ') + "-";
    char text[32];
    std::snprintf(text, sizeof text, "\u00b1%.1f %%", s.interval->percent);
    // In UTF-8 "±1.2 %" takes seven bytes but shows six characters, so four spaces go before it to
    // fill ten. Text that fills the width still gets one space.
    const std::size_t shown = std::string(text).size() - 1;
    return std::string(kWidth > shown ? kWidth - shown : 1, ' ') + text;
}

std::string SeriesColumns(const RunSummary& s, std::size_t runs) {
    char columns[96];
    std::snprintf(columns, sizeof columns, " %6zu %12u %12u %7.1f %%", runs, s.lowest, s.highest,
                  s.spreadPercent);
    return columns + IntervalColumn(s);
}

}  // namespace

AllTestsRow AllTestsRowOf(TestKind test, const RunSeries& series) {
    return {test, series.summary, series.runs.size()};
}

std::string AllTestsTable(const std::vector<AllTestsRow>& rows) {
    // A single row with more than one run gives the whole table the series columns, so a test run
    // once shows them too.
    bool series = false;
    for (const AllTestsRow& row : rows) series = series || row.runs > 1;
    std::string table = Row("Test", series ? "Median" : "Score",
                            series ? "   Runs       Lowest      Highest   Spread  Interval" : "");
    for (const AllTestsRow& row : rows) {
        if (!row.summary) {
            table += Row(TestName(row.test), row.failed ? "failed" : "skipped", "");
            continue;
        }
        table += Row(TestName(row.test), std::to_string(row.summary->median),
                     series ? SeriesColumns(*row.summary, row.runs) : "");
    }
    return table;
}
