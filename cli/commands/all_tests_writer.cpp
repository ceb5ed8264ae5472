// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/all_tests_writer.h"

#include "bench/kind_descriptor.h"
#include "cli/report/json_writer.h"

namespace {

constexpr char kSkipReason[] = "no graphical display can be opened";

// Reports apart by a blank line, and the table of every test's score at the end.
class TextWriter : public AllTestsWriter {
public:
    std::string Between() const override { return "\n"; }
    std::string Skipped(TestKind test) const override {
        return std::string("Note: The ") + TestName(test) + " test is skipped: " + kSkipReason +
               " (on a headless machine, run under xvfb-run).\n";
    }
    // The table says it failed.
    std::string Failed(TestKind) const override { return {}; }
    std::string Closing(const std::vector<AllTestsRow>& rows) const override {
        return "\n" + AllTestsTable(rows);
    }
};

// One JSON line per test and nothing else.
class JsonWriter : public AllTestsWriter {
public:
    std::string Between() const override { return {}; }
    std::string Skipped(TestKind test) const override {
        return JsonLine({{"test", TestName(test)}, {"skipped", true}, {"reason", kSkipReason}});
    }
    std::string Failed(TestKind test) const override {
        return JsonLine({{"test", TestName(test)}, {"failed", true}});
    }
    std::string Closing(const std::vector<AllTestsRow>&) const override { return {}; }
};

const TextWriter kText{};
const JsonWriter kJson{};

}  // namespace

const AllTestsWriter& AllTestsTextWriter() { return kText; }
const AllTestsWriter& AllTestsJsonWriter() { return kJson; }
