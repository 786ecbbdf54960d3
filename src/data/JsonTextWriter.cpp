/*
 * Builds indented JSON text in out_ while the caller walks through its data. Values pass through
 * BeginValue, which places comma, line break and indentation according to the stack of open scopes
 * and to afterName_, set when a property name has just been written. Calls must follow the JSON
 * structure: a name before each value of an object, and an end for each start. Floats and strings
 * get their final form in FormatFloat and AppendQuoted.
 */
#include "data/JsonTextWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Corvane::Designer {

void JsonTextWriter::NewLine(size_t depth) {
    out_ += '\n';
    out_.append(depth * 2, ' ');
}

// Prepares the place for a value. After a name it stays on the same line, and the comma was
// already dealt with there; at the top level nothing is needed; otherwise it is an array element
// on a line of its own.
void JsonTextWriter::BeginValue() {
    if (afterName_) {
        afterName_ = false;
        return;
    }
    if (scopes_.empty()) return;
    Scope& scope = scopes_.back();
    if (scope.count++ > 0) out_ += ',';
    NewLine(scopes_.size());
}

void JsonTextWriter::End(char close) {
    // Read before the scope is popped. An empty container closes on the same line, as {} or [],
    // and a filled one puts its bracket at the parent's indentation.
    bool hadItems = scopes_.back().count > 0;
    scopes_.pop_back();
    if (hadItems) NewLine(scopes_.size());
    out_ += close;
}

void JsonTextWriter::WriteStartObject() {
    BeginValue();
    out_ += '{';
    // Pushed after BeginValue, so that the container counts as an item of its parent and not of
    // itself.
    scopes_.push_back({false, 0});
}

void JsonTextWriter::WriteEndObject() {
    End('}');
}

void JsonTextWriter::WriteStartArray() {
    BeginValue();
    out_ += '[';
    scopes_.push_back({true, 0});
}

void JsonTextWriter::WriteEndArray() {
    End(']');
}

// Counts the member in its object, so the value that follows must not count again; afterName_
// tells BeginValue so. An object must be open.
void JsonTextWriter::WritePropertyName(std::string_view name) {
    Scope& scope = scopes_.back();
    if (scope.count++ > 0) out_ += ',';
    NewLine(scopes_.size());
    AppendQuoted(out_, name);
    out_ += ": ";
    afterName_ = true;
}

void JsonTextWriter::WriteNull() {
    BeginValue();
    out_ += "null";
}

void JsonTextWriter::WriteBool(bool value) {
    BeginValue();
    out_ += value ? "true" : "false";
}

void JsonTextWriter::WriteInt(std::int64_t value) {
    BeginValue();
    out_ += std::to_string(value);
}

void JsonTextWriter::WriteFloat(float value) {
    BeginValue();
    // JSON has no number for NaN or the infinities, so they are written as quoted strings.
    if (std::isfinite(value))
        out_ += FormatFloat(value);
    else
        AppendQuoted(out_, FormatFloat(value));
}

void JsonTextWriter::WriteString(std::string_view value) {
    BeginValue();
    AppendQuoted(out_, value);
}

std::string JsonTextWriter::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // The shortest round-trip digits come as "d.ddde+XX"; the layout is then chosen like .NET's
    // general format so that files match the ones the other platforms write.
    char buf[32];
    // Needs no error check: the longest float in this form, such as -1.17549435e-38, has 15
    // characters.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    std::string out;
    // The sign is taken off first, so the layout below sees only the magnitude; negative zero
    // becomes "-0.0".
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    size_t e = text.find('e');
    std::string digits;
    // Example: 12.5 arrives as "1.25e+01", giving digits "125", exponent 1 and scale 2, and so
    // "12.5".
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    if (digits == "0") return out + "0.0";

    int n = static_cast<int>(digits.size());
    int scale = exponent + 1;  // digits before the decimal point
    // A float needs at most 9 digits, so the upper limit is 9 in effect: 1e8 has scale 9 and
    // becomes "100000000.0", while 1e9 becomes "1E+09". At the lower end 0.0001 has scale -3 and
    // stays plain, while 0.00001 becomes "1E-05".
    if (scale > std::max(n, 9) || scale < -3) {
        out += digits[0];
        if (n > 1) out += '.' + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        int absExp = std::abs(exponent);
        if (absExp < 10) out += '0';
        out += std::to_string(absExp);
    } else if (scale <= 0) {
        // Example: 0.05 has digits "5" and scale -1, so one zero goes between the point and the
        // digits.
        out += "0." + std::string(static_cast<size_t>(-scale), '0') + digits;
    } else if (scale < n) {
        out += digits.substr(0, static_cast<size_t>(scale)) + '.' +
               digits.substr(static_cast<size_t>(scale));
    } else {
        // Example: 1200 has digits "12" and scale 4, so two zeros are added. The ".0" makes
        // ParseJson read the number back as a float, not an integer.
        out += digits + std::string(static_cast<size_t>(scale - n), '0') + ".0";
    }
    return out;
}

namespace {
// Length of the valid UTF-8 sequence at the start of `s` and its code point, or 0 if invalid.
size_t DecodeUtf8(std::string_view s, char32_t& cp) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = b(0);
    size_t len;
    char32_t min;
    // The lead bytes 0xC0 and 0xC1 could only start overlong forms of ASCII, and those above 0xF4
    // only code points past 0x10FFFF. ASCII also gives 0 here; AppendQuoted handles it beforehand.
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2, min = 0x80, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3, min = 0x800, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4, min = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 80 A8 goes from 0x2 through 0x80 to 0x2028.
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), values past the Unicode range
    // and surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Writes exactly four hex digits, so the code point must not exceed 0xFFFF; the callers pass
// control characters and three separators, 0x2028 being the largest but one.
void AppendUnicodeEscape(std::string& out, char32_t cp) {
    static const char* hex = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(cp >> shift) & 0xF];
}
}  // namespace

void JsonTextWriter::AppendQuoted(std::string& out, std::string_view value) {
    out += '"';
    for (size_t i = 0; i < value.size();) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for ASCII without
        // this cast.
        unsigned char c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20)
                        AppendUnicodeEscape(out, c);
                    else
                        out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        char32_t cp = 0;
        size_t len = DecodeUtf8(value.substr(i), cp);
        if (len == 0) {
            // An undecodable byte becomes U+FFFD, and only that one byte is skipped, so valid text
            // right after it survives: E2 41 gives U+FFFD and then "A".
            out += "\xEF\xBF\xBD";
            ++i;
        } else if (cp == 0x85 || cp == 0x2028 || cp == 0x2029) {
            // Line separators that break JavaScript readers of the file.
            AppendUnicodeEscape(out, cp);
            i += len;
        } else {
            out.append(value.substr(i, len));
            i += len;
        }
    }
    out += '"';
}

}  // namespace Corvane::Designer
