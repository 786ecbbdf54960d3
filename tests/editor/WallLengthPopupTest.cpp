/*
 * Checks how typed text becomes a wall length and how the popup applies it to a room. The parser
 * runs alone against a table. The popup runs in an editor scene, where a click or Show opens it
 * for one control point, and Submit fills the field and presses OK. The outcome is read from the
 * popup's state and from the positions of the room's points.
 */
#include <gtest/gtest.h>

#include "app/CatalogTemplates.h"
#include "editor/EditorTestScene.h"
#include "editor/WallLengthPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace editortest;
using Tovrin::WallLengthPopup;

namespace {

TEST(WallLengthPopupParseTest, ReadsMetresAndRefusesAnythingElseWithAMessage) {
    struct Row {
        const char* text;
        float metres;  // 0: refused
        const char* message;
    };
    // ParseLength must return these texts word for word. Text that reads as a number outside the
    // limits gets the range message, so "1e999", too large for a float, counts as out of range and
    // not as unreadable.
    const char* range = "Enter a length from 0.05 m to 50 m";
    const char* notNumber = "Not a number: enter a length like 3.75";
    const Row rows[] = {
        {"3.75", 3.75f, ""},
        {"  3.75 ", 3.75f, ""},
        {"3.75 m", 3.75f, ""},
        {"3.75M", 3.75f, ""},
        {"3,75", 3.75f, ""},
        {"+2", 2.0f, ""},
        {".5", 0.5f, ""},
        {"50", 50.0f, ""},
        {"", 0, "Enter the wall's length in metres"},
        {"   ", 0, "Enter the wall's length in metres"},
        {"m", 0, "Enter the wall's length in metres"},
        {"abc", 0, notNumber},
        {"3.75.1", 0, notNumber},
        {"3 75", 0, notNumber},
        {"inf", 0, notNumber},
        {"nan", 0, notNumber},
        {"0x10", 0, notNumber},
        {"1,2,3", 0, notNumber},
        {"-1", 0, range},
        {"0", 0, range},
        {"0.01", 0, range},
        {"50.01", 0, range},
        {"1e9", 0, range},
        {"1e999", 0, range},
    };
    for (const Row& r : rows) {
        const WallLengthPopup::Parsed p = WallLengthPopup::ParseLength(r.text);
        if (r.metres > 0.0f) {
            // This has to be an ASSERT: it leaves the test before the next line dereferences an
            // empty result.
            ASSERT_TRUE(p.metres) << '"' << r.text << "\": " << p.message;
            EXPECT_FLOAT_EQ(*p.metres, r.metres) << r.text;
        } else {
            EXPECT_FALSE(p.metres) << '"' << r.text << '"';
            EXPECT_EQ(p.message, r.message) << '"' << r.text << '"';
        }
    }
}

class WallLengthPopupTest : public EditorScene {
  protected:
    void SetUp() override {
        EditorScene::SetUp();
        popup =
            engine::Instantiate(Tovrin::WallLengthPopupTemplate())->GetComponent<WallLengthPopup>();
        // The first wall runs from (0, 0, 0) to (4, 0, 0), so it is 4 m long and the x of its end
        // point equals its length.
        Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
        Step();
    }
    // Looked up anew on each call, because a test may remove the point.
    ControlPoint* End() { return room->GetPointsList()[1]; }
    void Submit(const std::string& text) {
        popup->field->SetText(text);
        popup->okBtn->Press();
    }

    WallLengthPopup* popup = nullptr;
};

TEST_F(WallLengthPopupTest, ATappedLabelOpensTheFieldWithTheLengthAndOkSetsIt) {
    ASSERT_FALSE(popup->shown);
    // Half way along the first wall and 0.2 m outside the room, whose outline starts at z = 0.
    Click(2.0f, -0.2f);
    ASSERT_TRUE(popup->shown);
    EXPECT_TRUE(popup->contentGo->activeSelf());
    EXPECT_EQ(popup->currentControlPoint, End());
    EXPECT_EQ(popup->field->text(), "4.00");
    EXPECT_TRUE(popup->field->isFocused());

    for (const char* bad : {"", "abc", "-1", "0", "1e9"}) {
        Submit(bad);
        EXPECT_TRUE(popup->shown) << bad << ": stays open";
        EXPECT_FALSE(popup->message->text.empty()) << bad;
        ExpectNear(End()->transform()->position(), {4, 0, 0});
    }
    Submit("3.75");
    EXPECT_FALSE(popup->shown);
    ExpectNear(End()->transform()->position(), {3.75f, 0, 0});

    // Opened again, the message is gone; Escape closes and changes nothing.
    popup->Show(End());
    EXPECT_EQ(popup->field->text(), "3.75");
    EXPECT_TRUE(popup->message->text.empty());
    popup->field->SetText("2");
    Input::InjectKey(engine::KeyCode::Escape, true);
    Step();
    Input::InjectKey(engine::KeyCode::Escape, false);
    Step();
    EXPECT_FALSE(popup->shown);
    ExpectNear(End()->transform()->position(), {3.75f, 0, 0});
}

TEST_F(WallLengthPopupTest, AWallWhosePointWentChangesNothing) {
    popup->Show(End());
    ASSERT_TRUE(popup->shown);
    room->RemoveControlPoint(End());
    Step();
    // Taken after the removal, so the comparison covers only what the submit does.
    const auto before = Positions(room);
    Submit("2");
    EXPECT_FALSE(popup->shown);
    EXPECT_EQ(Positions(room), before);
}

}  // namespace
