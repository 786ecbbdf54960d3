/*
 * Converts single JSON nodes into floats, ints, bools and strings for Reader, builds the message
 * of a failed read, and writes vectors with their derived values. The Parse functions return false
 * for a value they cannot take and leave the output untouched; Read in the header then calls Fail,
 * which throws. ScalarText calls Fail itself. WriteVector calls itself for the normalized vector
 * and uses the list of enclosing vectors to know when to stop.
 */
#include "data/RecordJson.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include "data/FloorMapJson.h"

namespace Corvane::Designer::RecordJson {

namespace {
std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n";
    size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// The whole text must be one integer within int range: " +42 " gives 42, while "42.0" stops at the
// point and "2147483648" fails the range check. The plus sign is removed first because from_chars
// does not accept one.
bool ParseWholeInt(std::string_view s, int& out) {
    s = Trim(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Nested "normalized" objects stop after this many levels whatever the values do.
constexpr size_t kMaxVectorDepth = 8;
}  // namespace

// Only A to Z are folded. Sizes are compared first because std::equal would otherwise run past the
// end of a shorter b.
bool Reader::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Accepts any decimal or exponent form and, as the other platforms write them, "NaN",
// "Infinity" and "-Infinity" (also inside strings). Out-of-range values become infinite or zero.
bool Reader::ParseFloat(const std::string& text, float& out) {
    std::string_view s = Trim(text);
    // from_chars takes no leading plus. It is kept in front of a minus so that "+-1" is refused
    // rather than read as -1.
    if (!s.empty() && s[0] == '+' && s.size() > 1 && s[1] != '-') s.remove_prefix(1);
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    float value = 0;
    auto [stop, ec] = std::from_chars(s.data(), end, value);
    // Refuses trailing text such as "1.5abc". For an out-of-range number from_chars still moves
    // past all of its digits, so those get through to the code below.
    if (stop != end) return false;
    if (ec == std::errc()) {
        out = value;
        return true;
    }
    if (ec != std::errc::result_out_of_range) return false;
    // The wider type settles most range errors: "1e39" fits a double and becomes infinite in the
    // cast, "1e-60" becomes zero.
    double wide = 0;
    if (std::from_chars(s.data(), end, wide).ec == std::errc()) {
        out = static_cast<float>(wide);
        return true;
    }
    // Beyond double as well, so the sign of the exponent decides: "1e999" gives infinity, "-1e999"
    // negative infinity, "1e-999" zero.
    bool negative = s[0] == '-';
    size_t e = s.find_first_of("eE");
    bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
    float magnitude = tiny ? 0.0f : std::numeric_limits<float>::infinity();
    out = negative ? -magnitude : magnitude;
    return true;
}

// Whole numbers, numeric strings, and fractional numbers rounded half to even.
bool Reader::ParseInt(const JsonNode& node, int& out) {
    switch (node.kind) {
        case JsonNode::Kind::Integer:
        case JsonNode::Kind::String:
            return ParseWholeInt(node.text, out);
        case JsonNode::Kind::Float: {
            double v = 0;
            const char* end = node.text.data() + node.text.size();
            if (std::from_chars(node.text.data(), end, v).ec != std::errc()) return false;
            // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
            v = std::nearbyint(v);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too. The check must come before the cast, which is undefined for values
            // outside int.
            if (!(v >= INT_MIN && v <= INT_MAX)) return false;
            out = static_cast<int>(v);
            return true;
        }
        default:
            return false;
    }
}

bool Reader::ParseBool(const JsonNode& node, bool& out) {
    switch (node.kind) {
        case JsonNode::Kind::Bool:
            out = node.boolean;
            return true;
        // Compared as text, so 2 counts as true; the string "1" is refused below.
        case JsonNode::Kind::Integer:
            out = node.text != "0";
            return true;
        case JsonNode::Kind::String: {
            std::string_view s = Trim(node.text);
            if (EqualsIgnoreCase(s, "true")) return out = true, true;
            if (EqualsIgnoreCase(s, "false")) return out = false, true;
            return false;
        }
        default:
            return false;
    }
}

std::string Reader::ScalarText(const JsonNode& node) const {
    switch (node.kind) {
        case JsonNode::Kind::Bool:
            return node.boolean ? "true" : "false";
        case JsonNode::Kind::Object:
        case JsonNode::Kind::Array:
            // Does not return, so containers never fall through to the default case.
            Fail("a string", node);
        default:
            return node.text;
    }
}

void Reader::Fail(const char* expected, const JsonNode& found) const {
    std::string path;
    size_t nameStart = 0;
    // Keys and indexes join to a path such as floors[1].spaces[0].width. nameStart stays at the
    // last key, so the message names "width" here, and "spaces[0]" when the path ends in an index.
    for (size_t i = 0; i < path_.size(); ++i) {
        if (path_[i].isIndex) {
            path += "[" + std::to_string(path_[i].index) + "]";
            continue;
        }
        if (i > 0) path += '.';
        nameStart = path.size();
        path += path_[i].key;
    }
    std::string message = "Cannot read \"" + path.substr(nameStart) + "\": expected " + expected +
                          " but found " + found.Description();
    if (found.kind == JsonNode::Kind::String || found.kind == JsonNode::Kind::Integer ||
        found.kind == JsonNode::Kind::Float) {
        std::string shown = found.text.size() > 40 ? found.text.substr(0, 40) + "..." : found.text;
        message += found.kind == JsonNode::Kind::String ? " \"" + shown + "\"" : " " + shown;
    }
    throw DataModel::JsonReadError(message + ". Path '" + path + "'.");
}

void WriteVector(JsonTextWriter& w, const engine::Vector3& v,
                 std::vector<engine::Vector3>& enclosing) {
    w.WriteStartObject();
    w.WritePropertyName("x");
    w.WriteFloat(v.x);
    w.WritePropertyName("y");
    w.WriteFloat(v.y);
    w.WritePropertyName("z");
    w.WriteFloat(v.z);
    // The normalized vector is itself a vector with a normalized vector; the chain ends where it
    // comes back to a vector already being written (zero and unit vectors at once).
    engine::Vector3 n = engine::Normalized(v);
    bool repeats = n == v || std::find(enclosing.begin(), enclosing.end(), n) != enclosing.end();
    // v is on the list only while its normalized vector is written, so the caller gets the list
    // back unchanged. For (3, 0, 0) the nested object is (1, 0, 0), which normalizes to itself and
    // therefore has no "normalized" key of its own.
    if (!repeats && enclosing.size() < kMaxVectorDepth) {
        w.WritePropertyName("normalized");
        enclosing.push_back(v);
        WriteVector(w, n, enclosing);
        enclosing.pop_back();
    }
    w.WritePropertyName("magnitude");
    w.WriteFloat(engine::Magnitude(v));
    w.WritePropertyName("sqrMagnitude");
    w.WriteFloat(engine::SqrMagnitude(v));
    w.WriteEndObject();
}

}  // namespace Corvane::Designer::RecordJson
