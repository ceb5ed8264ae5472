// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/records_by_score.h"

#include <algorithm>

#include "results/database_records.h"

namespace {

// What a record takes in memory beside its description: the record itself,
// its counts and the allocator's share of both.
std::size_t RecordBytes(std::size_t descriptionBytes, int countLines) {
    return sizeof(ScoreRecord) + descriptionBytes + sizeof(std::uint32_t) * countLines + 64;
}

}  // namespace

RecordsByScore::RecordsByScore(const std::string& path, const Category& category,
                               std::size_t windowBytes, platform::LinkRule rule)
    : reader_(path, rule), category_(category) {
    // On this return open_ stays false, so ForEach gives false without walking.
    if (!reader_.HoldSharedLock()) return;
    struct Entry {
        std::uint32_t score;
        std::uint32_t index;
        std::uint16_t descriptionBytes;
    };
    std::vector<Entry> entries;
    // Only score, file position and description length stay in memory. The index is read before
    // the push, so the first record gets 0.
    WalkDatabaseRecords(reader_, category_, [&entries](ScoreRecord& record) {
        entries.push_back({record.score, static_cast<std::uint32_t>(entries.size()),
                           static_cast<std::uint16_t>(record.description.size())});
    });
    // The index breaks ties, which keeps equal scores in file order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.score != b.score ? a.score > b.score : a.index < b.index;
    });
    place_.resize(entries.size());
    std::size_t held = 0;
    for (std::uint32_t place = 0; place < entries.size(); ++place) {
        const std::size_t bytes =
            RecordBytes(entries[place].descriptionBytes, category_.countLines);
        // A window closes before the record that would overfill it, and held > 0 lets an oversized
        // record have a window alone. With a limit of 100, sizes 40, 70 and 30 give ends 1 and 3.
        if (held > 0 && held + bytes > windowBytes) {
            windowEnds_.push_back(place);
            held = 0;
        }
        held += bytes;
        // Turns the sorted order back to file order: scores 50, 90, 50 give places 1, 0, 2.
        place_[entries[place].index] = place;
    }
    // Closes the last window. An empty database gets none, and ForEach then succeeds without a
    // call.
    if (!entries.empty()) windowEnds_.push_back(static_cast<std::uint32_t>(entries.size()));
    open_ = true;
}

bool RecordsByScore::ForEach(const std::function<void(const ScoreRecord&)>& each) {
    if (!open_) return false;
    std::uint32_t windowStart = 0;
    std::vector<ScoreRecord> window;
    for (std::uint32_t windowEnd : windowEnds_) {
        if (!reader_.Rewind()) return false;
        // One slot per place, as the walk meets records in file order and not by score.
        window.assign(windowEnd - windowStart, ScoreRecord{});
        // The lock keeps appends out, so each walk meets the same records.
        std::size_t index = 0;
        // Leaves the record's file index for the callback below, which needs it to find the slot.
        const auto inWindow = [&](std::size_t i) {
            index = i;
            return i < place_.size() && place_[i] >= windowStart && place_[i] < windowEnd;
        };
        const std::size_t walked = WalkDatabaseRecords(
            reader_, category_,
            [&](ScoreRecord& record) { window[place_[index] - windowStart] = std::move(record); },
            inWindow);
        // A differing count would leave slots unfilled, so this window is withheld; earlier
        // windows have already been handed on.
        if (walked != place_.size()) return false;
        for (const ScoreRecord& record : window) each(record);
        windowStart = windowEnd;
    }
    return true;
}

std::size_t ListingWindowBytes(std::uint64_t fileBytes) {
    constexpr std::size_t kLeast = std::size_t{16} << 20;
    // A file of 100 MiB gets 50 MiB, one of 20 MiB gets 16.
    return std::max<std::size_t>(kLeast, static_cast<std::size_t>(fileBytes / 2));
}
