#pragma once

// Floating-point from_chars and to_chars for a standard library that has only the integer ones.
// Reading goes through strtof/strtod on exactly the characters from_chars would take; writing
// finds the fewest digits that read back to the same value, so the texts match those of a
// complete library.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace vexlo::floatchars {

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last) return false;
        char c = *p >= 'A' && *p <= 'Z' ? static_cast<char>(*p + 32) : *p;
        if (c != *word) return false;
    }
    return true;
}

template <typename T>
T ReadWith(const char* text);
template <>
inline float ReadWith<float>(const char* text) {
    return std::strtof(text, nullptr);
}
template <>
inline double ReadWith<double>(const char* text) {
    return std::strtod(text, nullptr);
}

// The general format of from_chars: an optional minus, digits with an optional point, an optional
// exponent; or inf, infinity, nan, nan(chars). No plus sign, no spaces, no hexadecimal.
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (StartsWithNoCase(p, last, "inf")) {
        p += StartsWithNoCase(p, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {p, std::errc()};
    }
    if (StartsWithNoCase(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') ||
                                 (*q >= 'A' && *q <= 'Z')))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value =
            negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return {p, std::errc()};
    }
    int digits = 0;
    while (p != last && IsDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    const std::string text(first, p);
    errno = 0;
    const T read = ReadWith<T>(text.c_str());
    // Like a complete library: too large or too small for any non-zero value is out of range
    // and leaves the value alone; a subnormal result is a result.
    if (errno == ERANGE && (std::isinf(read) || read == 0))
        return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc()};
}

// Shortest round-trip digits of a finite, non-zero |v|: digits without a point and the exponent
// of the first one.
template <typename T>
void ShortestDigits(T v, std::string& digits, int& exponent) {
    constexpr int kMost = std::numeric_limits<T>::max_digits10;
    for (int precision = 1; precision <= kMost; ++precision) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(v));
        // "d.ddde+XX": the digits as a whole number and the exponent of the last one.
        std::string whole;
        const char* e = std::strchr(buf, 'e');
        for (const char* c = buf; c != e; ++c)
            if (IsDigit(*c)) whole += *c;
        const int firstExponent = std::atoi(e + 1);
        // The nearest decimal of this length may lie just outside the values that read back
        // where the spacing changes, while a neighbour lies inside.
        const long long nearest = std::atoll(whole.c_str());
        bool found = false;
        for (long long candidate : {nearest, nearest - 1, nearest + 1}) {
            std::string text = std::to_string(candidate);
            if (static_cast<int>(text.size()) != precision) continue;
            const std::string form = text + "e" + std::to_string(firstExponent - (precision - 1));
            if (ReadWith<T>(form.c_str()) != v) continue;
            found = true;
            digits = text;
            exponent = firstExponent;
            break;
        }
        if (found) break;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline std::string Scientific(const std::string& digits, int exponent) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    return out + std::to_string(magnitude);
}

// A whole number in fixed form shows its exact value, as printf would, not zeros after the
// shortest digits.
template <typename T>
std::string Fixed(T v, const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    if (exponent >= n - 1) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
        return buf;
    }
    if (exponent >= 0)
        return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<size_t>(exponent + 1));
    return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
}

inline std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// Shortest form when `scientific` is false: fixed or scientific, whichever is shorter, fixed on
// a tie.
template <typename T>
std::to_chars_result ToChars(char* first, char* last, T v, bool scientific) {
    std::string text = std::signbit(v) ? "-" : "";
    if (std::isnan(v)) return Put(first, last, text + "nan");
    if (std::isinf(v)) return Put(first, last, text + "inf");
    if (v == 0) return Put(first, last, text + (scientific ? "0e+00" : "0"));
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(v), digits, exponent);
    const std::string sci = Scientific(digits, exponent);
    if (scientific) return Put(first, last, text + sci);
    const std::string fixed = Fixed(std::fabs(v), digits, exponent);
    return Put(first, last, text + (fixed.size() <= sci.size() ? fixed : sci));
}

}  // namespace vexlo::floatchars
