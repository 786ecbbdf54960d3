/*
 * Checks that layout groups, size fitters and layout elements turn the measured width of texts
 * into the right rectangles. A linear measure replaces the real font, so the expected sizes can be
 * worked out by hand from letter counts. Each test builds its objects, runs a frame to have them
 * laid out, and only then reads the rectangles. The measure is global to TextMetrics, so the
 * fixture installs it for each test and removes it afterwards; the last test removes it early to
 * reach the built-in estimate.
 */
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Texts measured by a stand-in for the drawer's font: 8 units a letter at size 20, bold 9.6.
class UiTextLayoutTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The length is counted in bytes, which equals letters only for ASCII, so the labels laid
        // out with this measure stay ASCII.
        TextMetrics::SetMeasure([](std::string_view line, float size, bool bold) {
            return static_cast<float>(line.size()) * size * (bold ? 0.48f : 0.4f);
        });
    }
    void TearDown() override {
        // Left in place, the measure would carry over into later tests in the same process.
        TextMetrics::SetMeasure(nullptr);
        UiFixture::TearDown();
    }

    static Text* AddText(GameObject* parent, const std::string& s, bool bold = false) {
        auto* go = CreateUIObject(s, parent->transform());
        return go->AddComponent<Text>([&](Text& t) {
            t.text = s;
            t.fontSize = 20;
            if (bold) t.fontStyle = Text::FontStyle::Bold;
        });
    }
    // The group sets the children's size on both axes, so whatever size they were created with
    // does not matter. Callers that care about forced expansion set it on the returned group
    // before the next frame.
    static HorizontalLayoutGroup* Row(GameObject* go, float spacing, RectOffset padding = {}) {
        return go->AddComponent<HorizontalLayoutGroup>([&](HorizontalLayoutGroup& g) {
            g.spacing = spacing;
            g.padding = padding;
            g.childAlignment = TextAnchor::MiddleLeft;
            g.childControlWidth = g.childControlHeight = true;
        });
    }
};

// Accepts a component of another type, such as a Text, and looks up the RectTransform beside it;
// the object must have one.
Rect Of(const Component* c) {
    return c->GetComponent<RectTransform>()->ScreenRect();
}

// The slack lets neighbours touch despite rounding: a box ending at 100 and one starting at 100 do
// not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() - 1e-3f && b.x < a.xMax() - 1e-3f && a.y < b.yMax() - 1e-3f &&
           b.y < a.yMax() - 1e-3f;
}

}  // namespace

// A bar like the viewer's: a title and a name on the left, a spacer, and chips that hug their
// labels on the right. At either width every text gets at least its own width, nothing overlaps
// and the chips end at the bar's right padding.
TEST_F(UiTextLayoutTest, ARowOfFittedTextsNeitherCutsNorOverlaps) {
    // The contents need 675.2 units: 52 of padding, 48 for the title, 96 for the name, 431.2 for
    // the chips and three gaps of 16. That just fits into 720, with 44.8 to spare, and leaves
    // 604.8 at 1280.
    for (int width : {720, 1280}) {
        SCOPED_TRACE(width);
        // Starts each width with an empty scene and a new canvas. The screen size has to follow,
        // because SetUp puts it back to 800 x 600.
        SetUp();
        Input::SetScreenSize(width, 800);
        GameObject* bar = CreateUIObject("Bar", canvas->transform());
        auto* brt = bar->GetComponent<RectTransform>();
        // Anchored to both ends of the canvas's top edge, the bar takes its width from the canvas;
        // its height starts at zero and is left to the fitter.
        brt->anchorMin = {0.0f, 1.0f};
        brt->anchorMax = {1.0f, 1.0f};
        brt->pivot = {0.5f, 1.0f};
        brt->sizeDelta = {0.0f, 0.0f};
        Row(bar, 16.0f, {28.0f, 24.0f, 14.0f, 14.0f});
        bar->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        // A braced list is evaluated from left to right, so the title becomes the bar's first
        // child and stands before the name.
        std::vector<Text*> texts{AddText(bar, "Vexlo", true), AddText(bar, "Family House")};
        GameObject* spacer = CreateUIObject("Spacer", bar->transform());
        spacer->AddComponent<LayoutElement>([](LayoutElement& e) {
            e.preferredWidth = e.preferredHeight = 0.0f;
            e.flexibleWidth = 1.0f;
        });
        GameObject* chips = CreateUIObject("Chips", bar->transform());
        Row(chips, 8.0f);
        // Only the bar's direct children are compared with each other, since a chip's label lies
        // inside the chips by design.
        std::vector<GameObject*> placed{texts[0]->gameObject(), texts[1]->gameObject(), chips};
        for (const char* label : {"Top view", "3D view", "Reset camera"}) {
            GameObject* chip = CreateUIObject(label, chips->transform());
            chip->AddComponent<Image>();
            Row(chip, 0.0f, {26.0f, 26.0f, 0.0f, 0.0f})->childForceExpandHeight = true;
            // Overrides the height the chip's own row would ask for, one text line of 24. With 14
            // of padding above and below, this gives the bar its 76.
            chip->AddComponent<LayoutElement>()->preferredHeight = 48.0f;
            texts.push_back(AddText(chip, label, true));
        }
        Step();

        const Rect barRect = Of(bar->GetComponent<RectTransform>());
        EXPECT_FLOAT_EQ(barRect.width, static_cast<float>(width));
        EXPECT_FLOAT_EQ(barRect.height, 76.0f) << "padding and the chips' height";
        for (Text* t : texts) {
            SCOPED_TRACE(t->text);
            const Rect r = Of(t);
            EXPECT_GE(r.width + 1e-3f,
                      TextMetrics::Width(t->text, 20.0f, t->fontStyle == Text::FontStyle::Bold));
            EXPECT_GE(r.x, barRect.x);
            EXPECT_LE(r.xMax(), barRect.xMax());
            EXPECT_GE(r.y, barRect.y);
            EXPECT_LE(r.yMax(), barRect.yMax());
        }
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(Overlap(Of(placed[i]->transform()), Of(placed[j]->transform())))
                    << placed[i]->name << " / " << placed[j]->name;
        EXPECT_NEAR(Of(chips->transform()).xMax(), barRect.xMax() - 24.0f, 1e-3f)
            << "the spacer pushes the chips to the far end";
        // The first two texts are the title and the name, so index 2 is "Top view", with eight
        // bold letters. The chip's padding of 26 on each side must not be part of the label's
        // width.
        EXPECT_NEAR(Of(texts[2]).width, 8 * 9.6f, 1e-3f) << "a chip's label is as wide as itself";
    }
}

// Flexible children share the room left in proportion to their flexible values; forced
// expansion counts every child as at least 1.
TEST_F(UiTextLayoutTest, FlexibleChildrenShareTheRoomLeft) {
    struct Case {
        const char* name;
        bool expand;
        std::vector<float> flexible;
        std::vector<float> widths;
    };
    // Three children preferring 50 leave 150 of the row's 300. Weights 1, 2, 0 make that 50 a
    // share, hence 100, 150 and 50. Forced expansion turns 0, 2, 0 into 1, 2, 1, so a share is
    // 37.5 and the widths are 87.5, 125 and 87.5.
    const Case cases[] = {
        {"none flexible: preferred widths", false, {0, 0, 0}, {50, 50, 50}},
        {"one flexible takes it all", false, {0, 1, 0}, {50, 200, 50}},
        {"shares by weight", false, {1, 2, 0}, {100, 150, 50}},
        {"forced expansion shares evenly", true, {0, 0, 0}, {100, 100, 100}},
        {"forced expansion with a weight", true, {0, 2, 0}, {87.5f, 125, 87.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameObject* row = Box("row", canvas, 0, 0, 300, 40);
        Row(row, 0.0f)->childForceExpandWidth = c.expand;
        std::vector<RectTransform*> kids;
        for (float f : c.flexible) {
            // The 10 x 10 size is a dummy that the row replaces, so a child still 10 wide would
            // show that no layout ran.
            GameObject* k = Box("k", row, 0, 0, 10, 10);
            k->AddComponent<LayoutElement>([&](LayoutElement& e) {
                e.preferredWidth = 50.0f;
                e.flexibleWidth = f;
            });
            kids.push_back(k->GetComponent<RectTransform>());
        }
        Step();
        for (size_t i = 0; i < kids.size(); ++i) EXPECT_NEAR(kids[i]->size().x, c.widths[i], 1e-3f);
    }
}

// A size fitter on a text hugs its words; a layout element on the same object overrides an
// axis; the estimate stands in without a measure and keeps bold wider than regular.
TEST_F(UiTextLayoutTest, AFitterHugsItsTextAndTheEstimateStandsIn) {
    GameObject* go = Box("label", canvas, 0, 0, 10, 10);
    go->AddComponent<Text>([](Text& t) {
        // "lines" is the widest line, 5 letters of 8 units. If the tags were counted, the first
        // line would have 10 letters and be 80 wide.
        t.text = "<b>two</b>\nlines";
        t.fontSize = 20;
    });
    auto* fitter = go->AddComponent<ContentSizeFitter>([](ContentSizeFitter& f) {
        f.horizontalFit = f.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    });
    Step();
    EXPECT_EQ(go->GetComponent<RectTransform>()->size(), Vector2(40.0f, 48.0f))
        << "the widest line without its markup, two lines of 1.2 em";
    // Only the height is given, so the width must still come from the text.
    go->AddComponent<LayoutElement>()->preferredHeight = 30.0f;
    Step();
    EXPECT_EQ(go->GetComponent<RectTransform>()->size(), Vector2(40.0f, 30.0f));
    fitter->SetEnabled(false);

    TextMetrics::SetMeasure(nullptr);
    // The estimate has to be in use from here on: the test measure would make the bold label 12 *
    // 19 * 0.48 = 109.44 wide, short of the 125 expected below.
    ASSERT_FALSE(TextMetrics::hasMeasure());
    const float regular = TextMetrics::Width("Reset camera", 19.0f, false);
    const float bold = TextMetrics::Width("Reset camera", 19.0f, true);
    // DejaVu Sans draws this label 125 units wide in bold: the estimate must not be narrower.
    EXPECT_GE(bold, 125.0f);
    EXPECT_LT(bold, 160.0f);
    EXPECT_LT(regular, bold);
    // The accented letters take two bytes each in UTF-8, so the string has five bytes but must
    // measure like three letters.
    EXPECT_EQ(TextMetrics::Width("\xC3\xA9t\xC3\xA9", 20.0f, false),
              TextMetrics::Width("ete", 20.0f, false))
        << "letters, not bytes";
    EXPECT_EQ(TextMetrics::Width("", 20.0f, true), 0.0f);
}
