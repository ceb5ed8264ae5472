// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_shape.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Compares two lines of JSON by structure, not by value, and words the first difference found.
// Both lines pass through Parsed, which answers nothing, without throwing, unless the line starts
// with '{' and holds a whole object; a leading space is enough to refuse it. Difference then sends
// objects and arrays to their own functions, which call it again for each pair of members, while
// `where` grows into a path such as "the object.runs[0]" for the message.
std::optional<Json> Parsed(const std::string& line) {
    if (line.empty() || line[0] != '{') return std::nullopt;
    Json value = Json::parse(line, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// Integers and fractions are one kind, so a shown 3 agrees with a printed 2.5.
std::string KindOf(const Json& value) {
    if (value.is_number()) return "number";
    return value.type_name();
}

std::optional<std::string> Difference(const Json& shown, const Json& printed,
                                      const std::string& where);

std::optional<std::string> ObjectDifference(const Json& shown, const Json& printed,
                                            const std::string& where) {
    // An empty object on either side agrees with any object, whatever its keys.
    if (shown.empty() || printed.empty()) return std::nullopt;
    auto s = shown.begin();
    auto p = printed.begin();
    // ordered_json keeps the keys as written, so walking in pairs checks order too: a, b against
    // b, a differs at the first pair.
    for (; s != shown.end() && p != printed.end(); ++s, ++p) {
        if (s.key() != p.key())
            return where + ": the document has \"" + s.key() + "\" where the program printed \"" +
                   p.key() + "\"";
        if (auto difference = Difference(s.value(), p.value(), where + "." + s.key()))
            return difference;
    }
    // All pairs before this agreed, so a key left over on one side is the first one the other
    // lacks.
    if (s != shown.end()) return where + ": the program printed no \"" + s.key() + "\"";
    if (p != printed.end()) return where + ": the document has no \"" + p.key() + "\"";
    return std::nullopt;
}

// The notes are this machine's: only the shape of the ones both have counts.
std::optional<std::string> ArrayDifference(const Json& shown, const Json& printed,
                                           const std::string& where) {
    // Judged by the end of the path: "the object.notes" may differ in length, but an array inside
    // "the object.notes[0]" may not.
    const bool notes = where.size() >= 6 && where.compare(where.size() - 6, 6, ".notes") == 0;
    if (!notes && shown.size() != printed.size())
        return where + ": the document has " + std::to_string(shown.size()) +
               " entries, the program printed " + std::to_string(printed.size());
    for (std::size_t i = 0; i < shown.size() && i < printed.size(); ++i)
        if (auto difference =
                Difference(shown[i], printed[i], where + "[" + std::to_string(i) + "]"))
            return difference;
    return std::nullopt;
}

std::optional<std::string> Difference(const Json& shown, const Json& printed,
                                      const std::string& where) {
    // Must come before the kinds are compared, or a null against a number would count as a
    // difference.
    if (shown.is_null() || printed.is_null()) return std::nullopt;
    if (KindOf(shown) != KindOf(printed))
        return where + ": the document has a " + KindOf(shown) + ", the program printed a " +
               KindOf(printed);
    if (shown.is_object()) return ObjectDifference(shown, printed, where);
    if (shown.is_array()) return ArrayDifference(shown, printed, where);
    return std::nullopt;
}

}  // namespace

bool IsJsonObject(const std::string& line) { return Parsed(line).has_value(); }

std::optional<std::string> JsonShapeDifference(const std::string& shown,
                                               const std::string& printed) {
    // When neither line parses, the message speaks of the program's line.
    const std::optional<Json> s = Parsed(shown), p = Parsed(printed);
    if (!s || !p)
        return std::string(p ? "the document's line is not JSON"
                             : "the program printed no JSON object");
    return Difference(*s, *p, "the object");
}
