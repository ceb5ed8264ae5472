// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/copy_result.h"

#include <sstream>
#include <vector>

namespace {

// Fields end with a NUL, which none of the texts can hold.
constexpr char kEnd = '\0';

// Carries one copy's result across its report pipe as a row of NUL-ended texts. EncodeCopyResult
// writes eight fields in a fixed order and DecodeCopyResult reads them back by position, so the
// two must change together. Fields does the splitting, and a message that was cut short comes out
// as no result at all.
std::vector<std::string> Fields(const std::string& bytes) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (std::size_t end; (end = bytes.find(kEnd, begin)) != std::string::npos; begin = end + 1)
        fields.push_back(bytes.substr(begin, end - begin));
    // A whole message ends in a NUL, so begin has reached the size; 12, a NUL and ab leave begin
    // at 3 of 5.
    if (begin != bytes.size()) fields.clear();  // cut short
    return fields;
}

}  // namespace

std::string EncodeCopyResult(const CopyResult& result) {
    const RunReport& r = result.report;
    std::string counts;
    // Counts 12 and 7 become "12 7 ", one field however many there are.
    for (std::uint32_t count : r.record.counts) counts += std::to_string(count) + " ";
    std::string bytes;
    for (const std::string& field :
         {std::to_string(r.record.score), counts, r.record.description, r.resultLine,
          std::to_string(r.seconds), std::to_string(r.startTime), result.completion,
          std::to_string(result.startMicros)})
        bytes += field + kEnd;
    return bytes;
}

// The test kind is not sent, so the caller supplies it.
std::optional<CopyResult> DecodeCopyResult(TestKind test, const std::string& bytes) {
    const std::vector<std::string> f = Fields(bytes);
    if (f.size() != 8) return std::nullopt;
    CopyResult result;
    RunReport& r = result.report;
    r.test = test;
    std::istringstream score(f[0]), counts(f[1]), seconds(f[4]), start(f[5]), micros(f[7]);
    unsigned long secondsValue = 0;
    if (!(score >> r.record.score) || !(seconds >> secondsValue) || !(start >> r.startTime) ||
        !(micros >> result.startMicros))
        return std::nullopt;
    r.seconds = static_cast<std::uint16_t>(secondsValue);
    for (std::uint32_t count; counts >> count;) r.record.counts.push_back(count);
    r.record.description = f[2];
    r.resultLine = f[3];
    result.completion = f[6];
    return result;
}
