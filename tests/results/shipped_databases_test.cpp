// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/folders/program_folder.h"
#include "results/categories.h"
#include "results/score_files.h"

namespace {

const std::string kDatabases = KELVO_FIXTURES "/../../res/databases";

// A file that cannot be opened gives an empty string, which the test's first assertion reports.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every reference database that ships reads back record by record: a header
// that names it, whole records, no break after the last one.
TEST(ShippedDatabases, HoldWholeRecordsUnderAHeaderLine) {
    platform::SetProgramFolder(kDatabases);
    for (const Category& category : Categories()) {
        SCOPED_TRACE(category.databaseFile);
        const std::string bytes = Contents(kDatabases + "/" + category.databaseFile);
        ASSERT_FALSE(bytes.empty());
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the file begins with the name.
        EXPECT_EQ(bytes.rfind(std::string("Kelvo Benchmark ") + category.name, 0), 0u);
        EXPECT_NE(bytes.back(), '\n');
        // One more than the breaks, because the last line has none.
        const auto lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;

        std::uint32_t valid = 0;
        const std::uint32_t records =
            ScanDatabase(category, [&](const std::string& description, std::uint32_t score) {
                // The scan adds a space to each description, so a size of 1 means an empty one.
                if (description.size() > 1 && score > 0 && score < category.scoreCeiling) ++valid;
            });
        // Three records with two count lines each need 1 + 3 * 4 = 13 lines.
        EXPECT_EQ(lines, 1 + records * (2 + category.countLines));
        EXPECT_EQ(valid, records);
    }
    platform::SetProgramFolder("");
}

}  // namespace
