/*
 * Parses a replay script, one command per line, into the list the player runs. Each line is
 * trimmed, split into words, matched to an entry of kForms and checked for its word count before
 * its values are read. ParseReplayScript adds the rule that spans lines: timings must come in
 * closed pairs that do not nest. The first bad line rejects the whole script, with its line number
 * in the error, so a caller gets either every command or none.
 */
#include "app/ReplayScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Tovrin {

using engine::Vector2;
using Kind = ReplayCommand::Kind;

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Splits a line into words; a double-quoted word may hold spaces and the escapes \" and \\.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Only these two escapes are recognised. Before any other character the backslash
                // stays in the text, so \n remains two characters.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    c = line[i++];
                word += c;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            // Refuses input such as "ab"c, which would otherwise quietly become two words.
            if (i < line.size() && !IsSpace(line[i])) {
                error = "a quoted text must be followed by a space";
                return false;
            }
        } else {
            while (i < line.size() && !IsSpace(line[i])) word += line[i++];
        }
        // An empty pair of quotes yields an empty word, which still counts as an argument.
        words.push_back(std::move(word));
    }
    return true;
}

// The whole word must be a number: "1.5s" is refused because characters are left over. from_chars
// ignores the locale, so the decimal sign is always a point. It does accept "inf" and "nan", which
// the last check turns away.
bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// A value too large for an int is reported through `ec` and refused, as are trailing characters
// such as those in "3.5".
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// "ctrl+shift+s" -> LeftControl, LeftShift, S; "+" and "ctrl++" name the plus key.
bool ParseKeys(const std::string& s, std::vector<engine::KeyCode>& keys) {
    std::vector<std::string> parts;
    std::string rest = s;
    std::string last;
    // The plus sign is both separator and key name, so a final plus key is cut off before
    // splitting. "ctrl++" gives `last` "+" and `rest` "ctrl", while "ctrl+s" is cut at its last
    // plus into "s" and "ctrl".
    if (rest == "+") {
        last = "+";
        rest.clear();
    } else if (rest.size() > 2 && rest.compare(rest.size() - 2, 2, "++") == 0) {
        last = "+";
        rest.resize(rest.size() - 2);
    } else {
        size_t cut = rest.rfind('+');
        last = cut == std::string::npos ? rest : rest.substr(cut + 1);
        rest = cut == std::string::npos ? std::string() : rest.substr(0, cut);
    }
    std::stringstream mods(rest);
    for (std::string part; std::getline(mods, part, '+');) parts.push_back(part);
    // The main key goes in after the modifiers; the player presses keys in this order and releases
    // them in reverse.
    parts.push_back(last);
    for (const std::string& p : parts) {
        engine::KeyCode k = engine::KeyCodeFromName(p);
        if (k == engine::KeyCode::None) return false;
        keys.push_back(k);
    }
    return true;
}

struct Form {
    const char* name;
    const char* sub;  // the word after the name that picks this form, or null
    Kind kind;
    // The picking word in `sub` counts as one of these, so "timing end FILE.json" has 2.
    int args;  // words after the command; -1: one text (quoted, or the rest of the line)
    const char* usage;
};
// The order matters where a name appears twice. A form without a `sub` matches whatever follows
// the name, so "close signal" has to stand before plain "close".
constexpr Form kForms[] = {
    {"wait", nullptr, Kind::Wait, 1, "wait SECONDS"},
    {"frames", nullptr, Kind::Frames, 1, "frames N"},
    {"tap", nullptr, Kind::Tap, 2, "tap X Y"},
    {"drag", nullptr, Kind::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"rdrag", nullptr, Kind::RightDrag, 5, "rdrag X1 Y1 X2 Y2 SECONDS"},
    {"rclick", nullptr, Kind::RightClick, 2, "rclick X Y"},
    {"hold", nullptr, Kind::Hold, 3, "hold X Y SECONDS"},
    {"tap-world", nullptr, Kind::TapWorld, 2, "tap-world X Z"},
    {"drag-world", nullptr, Kind::DragWorld, 5, "drag-world X1 Z1 X2 Z2 SECONDS"},
    {"touch-tap", nullptr, Kind::TouchTap, 2, "touch-tap X Y"},
    {"touch-drag", nullptr, Kind::TouchDrag, 5, "touch-drag X1 Y1 X2 Y2 SECONDS"},
    {"scroll", nullptr, Kind::Scroll, 3, "scroll X Y AMOUNT"},
    {"pinch", nullptr, Kind::Pinch, 4, "pinch X Y FACTOR SECONDS"},
    {"key", nullptr, Kind::Key, 1, "key NAME"},
    {"hold-key", nullptr, Kind::HoldKey, 2, "hold-key NAME SECONDS"},
    {"click", nullptr, Kind::Click, -1, "click \"LABEL\""},
    {"type", nullptr, Kind::Type, -1, "type \"TEXT\""},
    {"shot", nullptr, Kind::Shot, 1, "shot NAME.png"},
    {"timing", "begin", Kind::TimingBegin, 1, "timing begin"},
    {"timing", "end", Kind::TimingEnd, 2, "timing end FILE.json"},
    {"close", "signal", Kind::EndSignal, 1, "close signal"},
    {"close", nullptr, Kind::Close, 0, "close"},
    {"quit", nullptr, Kind::Quit, 0, "quit"},
};

// The form a line's words ask for; null with `error` set when there is none.
const Form* FindForm(const std::vector<std::string>& words, std::string& error) {
    std::string usages;
    for (const Form& f : kForms) {
        // Expects at least one word, which holds because blank lines are skipped before a line is
        // parsed.
        if (words[0] != f.name) continue;
        if (!f.sub || (words.size() > 1 && words[1] == f.sub)) return &f;
        // Collects every form that shares the name. A bare "timing" ends up as: expected 'timing
        // begin' or 'timing end FILE.json'.
        usages += std::string(usages.empty() ? "expected '" : "' or '") + f.usage;
    }
    error = usages.empty() ? "unknown command '" + words[0] + "'" : usages + "'";
    return nullptr;
}

// A file name that lands in the output folder and nowhere else, with `extension` added when it
// lacks it.
bool OutputName(const char* what, const std::string& extension, std::string& name,
                std::string& error) {
    // Both kinds of slash are refused on every platform, so a script is accepted or rejected the
    // same way everywhere.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
        error = std::string(what) + " takes a file name, not a path: '" + name + "'";
        return false;
    }
    // The comparison is case-sensitive: "a" becomes "a.png", and "a.PNG" becomes "a.PNG.png".
    if (name.size() < extension.size() ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        name += extension;
    return true;
}

// Reads from the word after the command. The caller must have checked the word count, and `count`
// may be at most 4; with 2, `to` keeps its default.
bool ParsePoints(const std::vector<std::string>& words, size_t count, ReplayCommand& c) {
    float v[4] = {};
    for (size_t i = 0; i < count; ++i)
        if (!ParseFloat(words[1 + i], v[i])) return false;
    c.from = {v[0], v[1]};
    if (count == 4) c.to = {v[2], v[3]};
    return true;
}

// The text argument of click and type: one quoted word, or the bare rest of the line.
bool TextArgument(const std::string& line, const std::vector<std::string>& words,
                  std::string& out) {
    // Works on the line rather than on the words, so spaces inside a bare text survive: click Save
    // as gives the label "Save as". The line has been through SplitWords by then, so a word that
    // opens with a quote must be closed even in a bare text.
    size_t gap = line.find_first_of(" \t");
    std::string rest = gap == std::string::npos ? std::string() : Trim(line.substr(gap));
    if (rest.empty()) return false;
    if (rest.front() == '"') {
        // The command and one quoted word are all that is allowed; more text after the closing
        // quote is an error.
        if (words.size() != 2) return false;
        out = words[1];
        return true;
    }
    out = rest;
    return true;
}

bool ParseLine(const std::string& line, ReplayCommand& c, std::string& error) {
    std::vector<std::string> words;
    if (!SplitWords(line, words, error)) return false;
    const Form* form = FindForm(words, error);
    if (!form) return false;
    c.kind = form->kind;
    const std::string usage = std::string("expected '") + form->usage + "'";
    // This check keeps the fixed word indexes below in range. Forms with -1 skip it and leave the
    // count to TextArgument.
    if (form->args >= 0 && static_cast<int>(words.size()) - 1 != form->args) {
        error = usage;
        return false;
    }
    switch (c.kind) {
        case Kind::Wait:
            // The comma expression stores the usage text as the error and returns false; the cases
            // below use it too.
            if (!ParseFloat(words[1], c.seconds) || c.seconds < 0) return error = usage, false;
            return true;
        case Kind::Frames:
            if (!ParseInt(words[1], c.frames) || c.frames < 0) return error = usage, false;
            return true;
        case Kind::Tap:
        case Kind::RightClick:
        case Kind::TapWorld:
        case Kind::TouchTap:
            if (!ParsePoints(words, 2, c)) return error = usage, false;
            return true;
        case Kind::Hold:
            // A drag that goes nowhere.
            if (!ParsePoints(words, 2, c) || !ParseFloat(words[3], c.seconds) || c.seconds < 0)
                return error = usage, false;
            // Equal end points make the player's interpolation give the same position at every
            // step.
            c.to = c.from;
            return true;
        case Kind::Scroll:
            if (!ParsePoints(words, 2, c) || !ParseFloat(words[3], c.amount))
                return error = usage, false;
            return true;
        case Kind::Pinch:
            // The factor scales the distance between the fingers, so it must be above zero; 1
            // leaves them where they are.
            if (!ParsePoints(words, 2, c) || !ParseFloat(words[3], c.amount) || !(c.amount > 0) ||
                !ParseFloat(words[4], c.seconds) || c.seconds < 0)
                return error = usage, false;
            return true;
        case Kind::Drag:
        case Kind::RightDrag:
        case Kind::DragWorld:
        case Kind::TouchDrag:
            if (!ParsePoints(words, 4, c) || !ParseFloat(words[5], c.seconds) || c.seconds < 0)
                return error = usage, false;
            return true;
        case Kind::Key:
            if (!ParseKeys(words[1], c.keys)) {
                error = "unknown key '" + words[1] + "'";
                return false;
            }
            return true;
        case Kind::HoldKey:
            if (!ParseFloat(words[2], c.seconds) || c.seconds < 0) return error = usage, false;
            if (!ParseKeys(words[1], c.keys)) {
                error = "unknown key '" + words[1] + "'";
                return false;
            }
            return true;
        case Kind::Click:
        case Kind::Type:
            if (!TextArgument(line, words, c.text)) return error = usage, false;
            // Typing an empty text is allowed, but an empty label would match a control whose text
            // is blank.
            if (c.kind == Kind::Click && c.text.empty()) return error = usage, false;
            return true;
        case Kind::Shot:
            c.text = words[1];
            return OutputName("a shot", ".png", c.text, error);
        case Kind::TimingEnd:
            c.text = words[2];
            return OutputName("timing end", ".json", c.text, error);
        case Kind::TimingBegin:
        case Kind::Close:
        case Kind::EndSignal:
        case Kind::Quit:
            return true;
    }
    return true;
}

}  // namespace

std::optional<ReplayScript> ParseReplayScript(const std::string& text, std::string& error) {
    ReplayScript script;
    std::istringstream in(text);
    int lineNo = 0;
    int timingSince = 0;  // the line of the open `timing begin`, or 0
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank lines and comments are skipped, so the numbers in messages match
        // the lines of the script.
        ++lineNo;
        std::string line = Trim(raw);
        // A # starts a comment only at the beginning of a line; further on it belongs to the
        // command.
        if (line.empty() || line[0] == '#') continue;
        ReplayCommand c;
        c.line = lineNo;
        std::string why;
        if (ParseLine(line, c, why)) {
            if (c.kind == Kind::TimingBegin && timingSince)
                why = "timing already began on line " + std::to_string(timingSince);
            if (c.kind == Kind::TimingEnd && !timingSince) why = "timing end without timing begin";
        }
        // ParseLine sets a reason whenever it returns false, so this one test covers both its
        // errors and the timing rules above.
        if (!why.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        if (c.kind == Kind::TimingBegin) timingSince = lineNo;
        if (c.kind == Kind::TimingEnd) timingSince = 0;
        script.push_back(std::move(c));
    }
    // A timing still open at the end is reported on the line that began it.
    if (timingSince) {
        error = "line " + std::to_string(timingSince) + ": timing begin without timing end";
        return std::nullopt;
    }
    return script;
}

}  // namespace Tovrin
