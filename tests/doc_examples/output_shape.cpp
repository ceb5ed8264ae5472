// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_shape.h"

#include <algorithm>
#include <regex>

#include "json_shape.h"

namespace {

constexpr char kNotePrefix[] = "Note: ";

// Notes on what the machine is, by their first words and by their metric keys.
const char* const kStandingNoteStarts[] = {"This is a virtual machine",
                                           "The X server",
                                           "The partition is on a",
                                           "The partition is encrypted",
                                           "CPU ",
                                           "CPUs ",
                                           "Frequency boost",
                                           "The computer runs on battery",
                                           "The 2d test is skipped"};
const char* const kStandingNoteKeys[] = {"virtual_machine",    "x_server",        "virtual_disk",
                                         "rotating_disk",      "encrypted_disk",  "volume_layer",
                                         "frequency_governor", "frequency_boost", "on_battery"};

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

LineKind NoteTextKind(const std::string& text) {
    for (const char* start : kStandingNoteStarts)
        if (StartsWith(text, start)) return LineKind::StandingNote;
    return LineKind::PassingNote;
}

// The metrics' note samples, and their family's # TYPE and # HELP lines,
// which are there exactly when a note is.
LineKind MetricNoteKind(const std::string& line) {
    if (StartsWith(line, "#")) return LineKind::StandingNote;
    static const std::regex key(R"re(note="([^"]*)")re");
    std::smatch found;
    if (!std::regex_search(line, found, key)) return LineKind::PassingNote;
    for (const char* standing : kStandingNoteKeys)
        if (found[1] == standing) return LineKind::StandingNote;
    return LineKind::PassingNote;
}

bool IsNote(LineKind kind) { return kind != LineKind::Plain; }

struct Item {
    std::string text;
    std::string shape;
    LineKind kind;
};

// A line of the same shape as the plain line before it is one more row of a
// table or run of a series, whose length is the machine's: it is left out.
// Across notes only when it is not blank (blank lines part the tests of all),
// and the series keeps the notes of its last run, whose order is one run's.
std::vector<Item> Items(const std::vector<std::string>& lines) {
    std::vector<Item> items;
    std::size_t lastPlain = 0;
    for (const std::string& line : lines) {
        Item item{line, LineShape(line), KindOf(line)};
        if (IsNote(item.kind)) {
            items.push_back(std::move(item));
            continue;
        }
        const bool afterNotes = lastPlain + 1 < items.size();
        const bool repeated = !items.empty() && items[lastPlain].shape == item.shape &&
                              !IsNote(items[lastPlain].kind) && !(afterNotes && item.shape.empty());
        if (repeated) {
            items.resize(lastPlain + 1);
            continue;
        }
        items.push_back(std::move(item));
        lastPlain = items.size() - 1;
    }
    return items;
}

// The plain lines, and the notes after each of them (slot 0: before the first).
struct Layout {
    std::vector<Item> plain;
    std::vector<std::vector<Item>> notes{1};
};

Layout LayoutOf(const std::vector<std::string>& lines) {
    Layout layout;
    for (Item& item : Items(lines)) {
        if (IsNote(item.kind)) {
            layout.notes.back().push_back(std::move(item));
        } else {
            layout.plain.push_back(std::move(item));
            layout.notes.emplace_back();
        }
    }
    return layout;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string PlainDifference(const Item& shown, const Item& printed) {
    if (IsJsonObject(shown.text)) {
        const auto difference = JsonShapeDifference(shown.text, printed.text);
        return difference ? "in the JSON: " + *difference : "";
    }
    if (shown.shape == printed.shape) return "";
    return "the document shows " + Quoted(shown.text) + " where the program printed " +
           Quoted(printed.text);
}

bool ComparePlain(const Layout& shown, const Layout& printed, ShapeCheck& check) {
    const std::size_t common = std::min(shown.plain.size(), printed.plain.size());
    for (std::size_t i = 0; i < common; ++i) {
        const std::string difference = PlainDifference(shown.plain[i], printed.plain[i]);
        if (!difference.empty()) {
            check.faults.push_back(difference);
            return false;
        }
    }
    if (shown.plain.size() > common)
        check.faults.push_back("the program printed nothing for the shown line " +
                               Quoted(shown.plain[common].text));
    if (printed.plain.size() > common)
        check.faults.push_back("the program printed " + Quoted(printed.plain[common].text) +
                               ", a line the document lacks");
    return check.faults.empty();
}

bool Holds(const std::vector<Item>& notes, const std::string& shape) {
    return std::any_of(notes.begin(), notes.end(),
                       [&](const Item& note) { return note.shape == shape; });
}

std::vector<std::string> ShapesAlsoIn(const std::vector<Item>& notes,
                                      const std::vector<Item>& other) {
    std::vector<std::string> shapes;
    for (const Item& note : notes)
        if (Holds(other, note.shape)) shapes.push_back(note.shape);
    return shapes;
}

std::string Place(const Layout& layout, std::size_t slot) {
    return slot == 0 ? "before the first line" : "after " + Quoted(layout.plain[slot - 1].text);
}

void CompareNotes(const Layout& shown, const Layout& printed, std::size_t slot,
                  const std::set<std::string>& shared, ShapeCheck& check) {
    const std::vector<Item>& s = shown.notes[slot];
    const std::vector<Item>& p = printed.notes[slot];
    const std::string place = Place(shown, slot);
    for (const Item& note : s)
        if (shared.count(note.shape) && !Holds(p, note.shape))
            check.faults.push_back("the document shows " + Quoted(note.text) + " " + place +
                                   ", where this machine printed no such note");
    for (const Item& note : p)
        if (shared.count(note.shape) && !Holds(s, note.shape))
            check.faults.push_back("the program printed " + Quoted(note.text) + " " + place +
                                   ", where the document has no such note");
    if (ShapesAlsoIn(s, p) != ShapesAlsoIn(p, s))
        check.faults.push_back("the notes " + place + " come in another order than the document's");
    for (const Item& note : s)
        if (!shared.count(note.shape) && !Holds(p, note.shape))
            check.machineNotes.push_back("shown, not printed here: " + note.text);
    for (const Item& note : p)
        if (!shared.count(note.shape) && !Holds(s, note.shape))
            check.machineNotes.push_back("printed here, not shown: " + note.text);
}

}  // namespace

std::string LineShape(const std::string& line) {
    static const std::regex brackets(R"(\[[^\]]*\])");
    static const std::regex path(R"re((^|[\s"'(=<])/[^\s"'(),:<>]*)re");
    static const std::regex parentheses(R"(\([^)]*\))");
    static const std::regex number(R"(\d+(\.\d+)*)");
    // A partition list's drive letters count the partitions as a table's
    // first column counts its rows: a machine with more prints more lines.
    static const std::regex drive(R"re(^[A-Z]: "[^"]*")re");
    static const std::regex spaces(R"(\s+)");
    std::string shape = std::regex_replace(line, drive, "#: \"PATH\"");
    shape = std::regex_replace(shape, brackets, "[…]");
    shape = std::regex_replace(shape, path, "$1PATH");
    // The rank test's method follows from the runs (a tie between two scores
    // turns the exact test into the normal approximation), as a note's
    // counts follow from the moment.
    if (IsNote(KindOf(line)) || StartsWith(line, "  Mann-Whitney U "))
        shape = std::regex_replace(shape, parentheses, "(…)");
    shape = std::regex_replace(shape, number, "#");
    shape = std::regex_replace(shape, spaces, " ");
    const std::size_t first = shape.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return shape.substr(first, shape.find_last_not_of(' ') - first + 1);
}

LineKind KindOf(const std::string& line) {
    if (StartsWith(line, kNotePrefix)) return NoteTextKind(line.substr(sizeof kNotePrefix - 1));
    // compare's notes of one side, "  Note in NEW (2 of 6 runs): ...".
    static const std::regex sideNote(R"(^  Note in (BASE|NEW) \([^)]*\): (.*)$)");
    std::smatch side;
    if (std::regex_match(line, side, sideNote)) return NoteTextKind(side[2].str());
    // Which rule stopped --runs auto is the noise of the machine at the moment.
    if (StartsWith(line, "Stopped: ")) return LineKind::PassingNote;
    // So are compare's words on a side whose runs drifted, and on the load
    // that differed between the sides.
    for (const char* moment : {"  BASE's runs ", "  NEW's runs ", "  The sides ran under other "})
        if (StartsWith(line, moment)) return LineKind::PassingNote;
    if (line.find("kelvo_run_note") != std::string::npos) return MetricNoteKind(line);
    return LineKind::Plain;
}

std::set<std::string> StandingNotes(const std::vector<std::string>& lines) {
    std::set<std::string> shapes;
    for (const std::string& line : lines)
        if (KindOf(line) == LineKind::StandingNote) shapes.insert(LineShape(line));
    return shapes;
}

ShapeCheck CompareShape(const std::vector<std::string>& shown,
                        const std::vector<std::string>& printed,
                        const std::set<std::string>& shared) {
    ShapeCheck check;
    const Layout s = LayoutOf(shown), p = LayoutOf(printed);
    if (!ComparePlain(s, p, check)) return check;
    for (std::size_t slot = 0; slot < s.notes.size(); ++slot)
        CompareNotes(s, p, slot, shared, check);
    return check;
}
