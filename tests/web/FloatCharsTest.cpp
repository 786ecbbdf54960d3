/*
 * Holds the float writer and reader against the standard library's to_chars and from_chars, which
 * serve as the reference for every expected result. Writing is compared as text over random bit
 * patterns, powers of two and edge values. Reading is compared by end position, error code and
 * value over a table of well-formed and malformed texts. A last loop checks that written floats
 * read back to the same value.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "web/include/FloatChars.h"

namespace {

namespace fc = vexlo::floatchars;

template <typename T>
std::string Ours(T v, bool scientific) {
    char buf[64];
    auto r = fc::ToChars(buf, buf + sizeof buf, v, scientific);
    // The writer returns the end of its text, so the string is cut there and needs no terminating
    // zero.
    return std::string(buf, r.ptr);
}

template <typename T>
std::string Library(T v, bool scientific) {
    char buf[64];
    // Without a format, to_chars picks the shorter of fixed and scientific, while the scientific
    // format forces an exponent.
    auto r = scientific ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                        : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The written form is compared with the standard library's over random bit patterns of every
// exponent, so that both the digits and the choice between fixed and scientific are covered.
TEST(FloatChars, WritesTheLibrarysShortestForms) {
    // The fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits also give NaNs, infinities and subnormals. Comparing text keeps NaN usable
        // here, as it never equals itself as a number.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        for (bool sci : {false, true}) ASSERT_EQ(Ours(f, sci), Library(f, sci)) << f;
    }
    for (int i = 0; i < 5000; ++i) {
        const double d =
            std::bit_cast<double>((static_cast<std::uint64_t>(random()) << 32) | random());
        for (bool sci : {false, true}) ASSERT_EQ(Ours(d, sci), Library(d, sci)) << d;
    }
    // Powers of two, where the spacing of floats halves below, and the usual edges.
    for (int e = -149; e <= 127; ++e)
        for (bool sci : {false, true})
            ASSERT_EQ(Ours(std::ldexp(1.0f, e), sci), Library(std::ldexp(1.0f, e), sci));
    // Negative zero equals zero as a number, so only the text comparison can notice a lost sign.
    for (float f :
         {0.0f, -0.0f, 0.1f, 3.5f, 1e10f, 123456789.0f, 1e-7f, std::numeric_limits<float>::max(),
          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()})
        for (bool sci : {false, true}) EXPECT_EQ(Ours(f, sci), Library(f, sci)) << f;
}

TEST(FloatChars, ReadsWhatTheLibraryReads) {
    // The table includes numbers that stop early, such as "1e", where only the 1 is read, and
    // "2e+5x", which ends before the x. A leading plus or space is refused by from_chars, and 1e39
    // is beyond the largest float.
    const char* texts[] = {"0",
                           "-0",
                           "3.5",
                           "1e10",
                           "1E-3",
                           "12.",
                           ".5",
                           "1e",
                           "1e+",
                           "2e+5x",
                           "+1",
                           " 1",
                           "",
                           "-",
                           ".",
                           "inf",
                           "-Infinity",
                           "nan",
                           "nan(1)",
                           "0x10",
                           "1e39",
                           "1e-46",
                           "1e-40",
                           "3.4028235e38",
                           "0.1000000001",
                           "123456789012345678901234567890"};
    for (const char* text : texts) {
        const char* last = text + std::strlen(text);
        // Both start from the same unlikely value, so the comparison also shows whether a failed
        // read left its output alone.
        float ours = 42.0f, library = 42.0f;
        auto a = fc::FromChars(text, last, ours);
        auto b = std::from_chars(text, last, library);
        EXPECT_EQ(a.ptr - text, b.ptr - text) << text;
        EXPECT_EQ(a.ec, b.ec) << text;
        // NaN is unequal even to itself, so it is left to the isnan comparison below.
        if (!std::isnan(library)) {
            EXPECT_EQ(ours, library) << text;
        }
        EXPECT_EQ(std::isnan(ours), std::isnan(library)) << text;
    }
    // Every written float reads back to itself, as the plan files need.
    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(f)) continue;
        const std::string text = Ours(f, false);
        // The read's result is not checked, but a failed one would leave this zero and so fail for
        // any nonzero float.
        float back = 0;
        fc::FromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, f) << text;
    }
}

}  // namespace
