// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/run_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/files/file_reach.h"
#include "platform/text/error_text.h"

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

// Scores are 32-bit counts: anything else did not come from a run.
double CountScore(const json& score, const TestRuns& runs) {
    const double value = score.get<double>();
    if (value >= 0 && value <= kLargestScore && value == std::floor(value)) return value;
    throw NotRuns{"a score of " + score.dump() + " in run " +
                  std::to_string(runs.scores.size() + 1) + " of " + runs.test +
                  ", not a whole number from 0 to 4294967295"};
}

void AddMeasure(std::vector<double>& measures, const json& run, const char* name) {
    const auto conditions = run.find("conditions");
    if (conditions == run.end() || !conditions->is_object()) return;
    const auto processor = conditions->find("processor");
    if (processor == conditions->end() || !processor->is_object()) return;
    const auto value = processor->find(name);
    if (value != processor->end() && value->is_number()) measures.push_back(value->get<double>());
}

void AddRun(RunFile& file, const json& run) {
    if (!run.is_object()) throw NotRuns{"a run that is not an object"};
    const std::string test = Member(run, "test", &json::is_string, "its test").get<std::string>();
    const json& score = Member(run, "score", &json::is_number, "a score");
    TestRuns& runs = TestOf(file, test);
    runs.scores.push_back(CountScore(score, runs));
    AddMeasure(runs.otherCpus, run, "other_cpus");
    AddMeasure(runs.stealCpus, run, "steal_cpus");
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

// One value of the file: a run, a series of runs, or a skipped or failed test.
void AddValue(RunFile& file, const json& value) {
    if (!value.is_object()) throw NotRuns{"a value that is not an object"};
    const auto runs = value.find("runs");
    if (runs != value.end() && runs->is_array()) {
        for (const json& run : *runs) AddRun(file, run);
        return;
    }
    const auto failed = value.find("failed");
    if (failed != value.end() && failed->is_boolean() && failed->get<bool>()) {
        TestOf(file, Member(value, "test", &json::is_string, "its test").get<std::string>())
            .failed = true;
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

// Reading from a stream takes one value and leaves the stream after it, so
// values in a row (all's lines) are read one by one.
void ReadStream(const std::string& text, RunFile& file) {
    std::istringstream stream(text);
    while ((stream >> std::ws).peek() != std::char_traits<char>::eof()) {
        json value;
        stream >> value;
        AddValue(file, value);
    }
}

// One past the object or array that starts at `from`, or npos when the text
// there is not plainly one.
std::size_t ValueEnd(const std::string& text, std::size_t from) {
    if (text[from] != '{' && text[from] != '[') return std::string::npos;
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return std::string::npos;
}

// Each value parsed from its own span of the text, which is several times
// quicker than the stream for the many small values of a large file; false
// when the spans cannot be told apart.
bool ReadSpans(const std::string& text, RunFile& file) {
    for (std::size_t at = 0;;) {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string::npos) return true;
        const std::size_t end = ValueEnd(text, at);
        if (end == std::string::npos) return false;
        AddValue(file, json::parse(text.begin() + static_cast<std::ptrdiff_t>(at),
                                   text.begin() + static_cast<std::ptrdiff_t>(end)));
        at = end;
    }
}

// A fault is read again by the stream, whose message places it in the whole
// text rather than in its value's span.
void ReadValues(const std::string& text, RunFile& file) {
    try {
        if (ReadSpans(text, file)) return;
    } catch (const json::exception&) {
    }
    file = RunFile{};
    ReadStream(text, file);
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
    try {
        ReadValues(text, file);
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
