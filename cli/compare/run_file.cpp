// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/run_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/error_text.h"
#include "platform/file_reach.h"

namespace {

using nlohmann::json;

constexpr double kLargestScore = 4294967295.0;

// Thrown for JSON that parses but is not what kelvo-cli writes.
struct NotRuns {
    std::string why;
};

template <typename T>
void AddDistinct(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

const json& Member(const json& object, const char* name, bool (json::*is)() const,
                   const char* what) {
    const auto found = object.find(name);
    if (found == object.end() || !((*found).*is)())
        throw NotRuns{std::string("a run without ") + what};
    return *found;
}

TestRuns& TestOf(RunFile& file, const std::string& test) {
    for (TestRuns& runs : file.tests)
        if (runs.test == test) return runs;
    file.tests.push_back(TestRuns{});
    file.tests.back().test = test;
    return file.tests.back();
}

// A note without a key is its own kind.
std::string KindOf(const json& note) {
    const auto key = note.find("key");
    return key != note.end() && key->is_string() ? key->get<std::string>()
                                                 : note["text"].get<std::string>();
}

std::size_t PlaceOf(const TestRuns& runs, const std::string& kind) {
    std::size_t place = 0;
    while (place < runs.notes.size() && runs.notes[place].key != kind) ++place;
    return place;
}

// Every run lists its notes in the program's one order, so a kind first seen
// in a later run goes before the first kind seen already that follows it
// there: the side's notes keep that order whichever runs gave them.
void AddNotes(TestRuns& runs, const std::vector<const json*>& notes) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const std::string kind = KindOf(*notes[i]);
        const std::string text = (*notes[i])["text"].get<std::string>();
        const std::size_t seen = PlaceOf(runs, kind);
        if (seen < runs.notes.size()) {
            ++runs.notes[seen].runs;
            runs.notes[seen].textsDiffer =
                runs.notes[seen].textsDiffer || runs.notes[seen].text != text;
            continue;
        }
        std::size_t place = runs.notes.size();
        for (std::size_t j = i + 1; j < notes.size() && place == runs.notes.size(); ++j)
            place = PlaceOf(runs, KindOf(*notes[j]));
        runs.notes.insert(runs.notes.begin() + static_cast<std::ptrdiff_t>(place),
                          {kind, text, 1, false});
    }
}

void AddRun(RunFile& file, const json& run) {
    if (!run.is_object()) throw NotRuns{"a run that is not an object"};
    const std::string test = Member(run, "test", &json::is_string, "its test").get<std::string>();
    const json& score = Member(run, "score", &json::is_number, "a score");
    // Scores are 32-bit counts: anything else did not come from a run.
    if (score.get<double>() < 0) throw NotRuns{"a negative score"};
    if (score.get<double>() > kLargestScore) throw NotRuns{"a score larger than 32 bits hold"};
    TestRuns& runs = TestOf(file, test);
    runs.scores.push_back(score.get<double>());
    const auto precise = run.find("precise_score");
    if (precise != run.end() && precise->is_number() && precise->get<double>() >= 0)
        runs.preciseScores.push_back(precise->get<double>());
    const auto description = run.find("description");
    if (description != run.end() && description->is_string())
        AddDistinct(runs.descriptions, description->get<std::string>());
    const auto seconds = run.find("run_seconds");
    if (seconds != run.end() && seconds->is_number())
        AddDistinct(runs.runSeconds, seconds->get<double>());
    const auto notes = run.find("notes");
    if (notes == run.end() || !notes->is_array()) return;
    std::vector<const json*> shown;
    for (const json& note : *notes)
        if (note.is_object() && note.contains("text") && note["text"].is_string())
            shown.push_back(&note);
    AddNotes(runs, shown);
}

// One value of the file: a run, a series of runs, or a skipped test.
void AddValue(RunFile& file, const json& value) {
    if (!value.is_object()) throw NotRuns{"a value that is not an object"};
    const auto runs = value.find("runs");
    if (runs != value.end() && runs->is_array()) {
        for (const json& run : *runs) AddRun(file, run);
        return;
    }
    const auto skipped = value.find("skipped");
    if (skipped != value.end() && skipped->is_boolean() && skipped->get<bool>()) {
        TestRuns& test =
            TestOf(file, Member(value, "test", &json::is_string, "its test").get<std::string>());
        const auto reason = value.find("reason");
        test.skipReason = reason != value.end() && reason->is_string() ? reason->get<std::string>()
                                                                       : std::string("skipped");
        return;
    }
    if (!value.contains("score"))
        throw NotRuns{
            "an object that is neither a run nor a series of runs (copies and "
            "scaling outputs have no runs to compare)"};
    AddRun(file, value);
}

// The parser's message without its prefix, which names the library's
// exception rather than the fault.
std::string ParseFault(const json::exception& fault) {
    std::string text = fault.what();
    for (const std::string prefix : {"] ", "parse error at "}) {
        const std::size_t at = text.find(prefix);
        if (at != std::string::npos) text = text.substr(at + prefix.size());
    }
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

}  // namespace

const TestRuns* RunFile::Find(const std::string& test) const {
    for (const TestRuns& runs : tests)
        if (runs.test == test) return &runs;
    return nullptr;
}

void UsePreciseScores(RunFile& base, RunFile& next) {
    const auto allPrecise = [](const TestRuns& runs) {
        return !runs.scores.empty() && runs.preciseScores.size() == runs.scores.size();
    };
    for (TestRuns& baseRuns : base.tests) {
        for (TestRuns& nextRuns : next.tests) {
            if (nextRuns.test != baseRuns.test || !allPrecise(baseRuns) || !allPrecise(nextRuns))
                continue;
            for (TestRuns* runs : {&baseRuns, &nextRuns}) {
                runs->scores = runs->preciseScores;
                runs->precise = true;
            }
        }
    }
}

std::optional<RunFile> ParseRunFile(const std::string& text, std::string& error) {
    RunFile file;
    std::istringstream stream(text);
    try {
        // Reading from a stream takes one value and leaves the stream after
        // it, so values in a row (all's lines) are read one by one.
        while ((stream >> std::ws).peek() != std::char_traits<char>::eof()) {
            json value;
            stream >> value;
            AddValue(file, value);
        }
    } catch (const json::exception& fault) {
        // Bad syntax, and numbers too large for a double.
        error = "not valid JSON: " + ParseFault(fault);
        return std::nullopt;
    } catch (const NotRuns& fault) {
        error = "not the JSON output of kelvo-cli's runs: it holds " + fault.why;
        return std::nullopt;
    }
    if (file.tests.empty()) {
        error = "holds no runs";
        return std::nullopt;
    }
    return file;
}

std::optional<RunFile> ReadRunFile(const std::string& path, std::string& error,
                                   platform::FileIdentity* source) {
    const int fd = platform::OpenReachedFile(path, platform::LinkRule::OwnOnly, O_RDONLY, error);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = platform::ErrorText(errno);
            close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > kMaxRunFileBytes) {
            error = "larger than " + std::to_string(kMaxRunFileBytes >> 20) +
                    " MB, more than any output of kelvo-cli";
            close(fd);
            return std::nullopt;
        }
    }
    const std::optional<platform::FileIdentity> read = platform::IdentityOf(fd);
    close(fd);
    if (source && read) *source = *read;
    return ParseRunFile(text, error);
}
