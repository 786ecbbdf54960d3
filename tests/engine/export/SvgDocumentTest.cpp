/*
 * Checks SVG output as text: how arbitrary strings are escaped for XML, and how size, shapes and
 * labels appear in the finished document.
 */
#include <gtest/gtest.h>

#include "engine/export/SvgDocument.h"

using engine::SvgDocument;

TEST(SvgDocumentTest, AnyNameBecomesReadableXmlText) {
    struct Row {
        const char* name;
        std::string text;
        std::string escaped;
    };
    // Bytes that are not valid UTF-8 become one question mark each, so a sequence cut short after
    // two bytes gives two. The literal with the umlaut is split because a hex escape takes in all
    // hex digits that follow, and the c of che is one.
    const Row rows[] = {
        {"empty", "", ""},
        {"markup", "Tom & Jerry's <den> \"1\"", "Tom &amp; Jerry&apos;s &lt;den&gt; &quot;1&quot;"},
        {"letters beyond ASCII stay",
         "K\xC3\xBC"
         "che \xE2\x82\xAC \xF0\x9F\x8F\xA0",
         "K\xC3\xBC"
         "che \xE2\x82\xAC \xF0\x9F\x8F\xA0"},
        {"control characters", "a\tb\nc\x7F", "a?b?c?"},
        {"a lone continuation byte", "a\x80z", "a?z"},
        {"a sequence cut short", "ab\xE2\x82", "ab??"},
        {"a lead byte before ASCII", "\xC3(", "?("},
    };
    for (const Row& row : rows) EXPECT_EQ(SvgDocument::Escape(row.text), row.escaped) << row.name;
}

TEST(SvgDocumentTest, ThePictureIsSizedForPrintAndHoldsItsElements) {
    SvgDocument svg(1000, 500, 10);
    svg.Polygons({{{0, 0}, {10, 0}, {10, 10}}, {{1, 1}, {2, 1}}}, "fill=\"#222\"");
    svg.Arc({0, 0}, {5, 5}, 5, true, "stroke=\"#000\"");
    svg.Text({1, 2}, "A<B", 12, "middle", 90);
    const std::string text = svg.str();
    // Ten units make a millimetre here: 1000 / 10 = 100 and 500 / 10 = 50, while the viewBox keeps
    // the units.
    EXPECT_NE(text.find("width=\"100mm\" height=\"50mm\" viewBox=\"0 0 1000 500\""),
              std::string::npos);
    // A ring of fewer than three corners is left out.
    EXPECT_NE(text.find("d=\"M0,0L10,0L10,10Z\""), std::string::npos) << text;
    EXPECT_NE(text.find("A5,5 0 0 1 5,5"), std::string::npos) << text;
    EXPECT_NE(text.find("transform=\"rotate(90 1 2)\">A&lt;B</text>"), std::string::npos) << text;
}
