// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/listing_writer.h"

#include <cstdio>

#include "bench/scoring.h"
#include "cli/report/json_text.h"
#include "cli/report/json_writer.h"
#include "cli/report/run_report.h"
#include "cli/report/utf8_text.h"

namespace {

// Formats a database listing either as text to read or as one JSON object. The caller takes one of
// the two writers, then asks for the head once, for each record in turn and for the tail at the
// end, and puts the pieces out in that order. The writers remember nothing between calls, which is
// why the caller has to say which record is the first. Both are constants that live as long as the
// program, so the references stay valid.
class TextWriter : public ListingWriter {
public:
    std::string Head(const Category& category, const std::string& path,
                     std::uint32_t deviceCount) const override {
        return std::string(category.name) + " reference database " + PrintableText(path) +
               "\nThe database contains results for: " + std::to_string(deviceCount) +
               " devices.\n";
    }
    std::string Record(const Category& category, const ScoreRecord& record, bool) const override {
        char score[16];
        // A 32-bit score has at most ten digits, as 4294967295 does, so the column holds every
        // value and the buffer has room for the final null.
        std::snprintf(score, sizeof score, "%10u", record.score);
        return score + ("  " + PrintableText(record.description)) + "\n            " +
               RatesText(category.kind, record.counts) + "\n";
    }
    std::string Tail() const override { return {}; }
};

// One object whose records array is written a record at a time, so the
// object is opened and closed by hand around them.
class JsonWriter : public ListingWriter {
public:
    std::string Head(const Category& category, const std::string& path,
                     std::uint32_t deviceCount) const override {
        return "{\"category\":" + JsonString(category.name) + ",\"database\":" + JsonString(path) +
               ",\"device_count\":" + std::to_string(deviceCount) + ",\"records\":[";
    }
    std::string Record(const Category& category, const ScoreRecord& record,
                       bool first) const override {
        // An empty prefix for the first record and a comma for the later ones keep the array valid
        // without knowing its length.
        return (first ? "" : ",") +
               JsonText({{"score", record.score},
                         {"description", record.description},
                         {"rates", JsonRateList(category.kind, record.counts)}});
    }
    std::string Tail() const override { return "]}\n"; }
};

const TextWriter kText{};
const JsonWriter kJson{};

}  // namespace

const ListingWriter& ListingTextWriter() { return kText; }
const ListingWriter& ListingJsonWriter() { return kJson; }
