/*
 * Drives the building settings panel through a real scene and checks its layout, its texts and the
 * ranges of its sliders. Open builds the scene for one screen size and leaves app and panel
 * pointing into it; a test then clicks, writes to the controller or moves a slider, and steps
 * frames before it reads rects or texts back. The application and the editor events are global, so
 * both are reset at each Open and after each test. The row names in kRows tie the tests together,
 * as objects and expected values are looked up by them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/SettingsTemplates.h"
#include "core/AppController.h"
#include "data/FloorMapJson.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/menus/UIBuildingSettings.h"

using namespace engine;
using Corvane::Designer::AppController;
using Corvane::Designer::UI::UIBuildingSettings;
using Events = Corvane::Events::GameEditorEvents;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Each name is a prefix: "WallsHeight" leads to the objects "WallsHeightRow" and
// "WallsHeightSlider". The order matters too, because the layout test compares neighbouring rows
// and the value test pairs the names with its defaults by index.
const char* const kRows[] = {"WallsHeight",       "DoorsHeight",    "ExtWallsThickness",
                             "IntWallsThickness", "DoorsThickness", "WindowsThickness",
                             "RoofThickness",     "RoofOverhang",   "RoofType"};

// The settings on a canvas scaled as the app's screens are, over a controller at its defaults.
class SettingsTemplatesTest : public ::testing::Test {
  protected:
    // May be called more than once in a test. The reset destroys the scene before it, so pointers
    // taken from an earlier call, app and panel among them, must not be used afterwards. The
    // screen size is set before the canvas exists, so that its first layout is already for that
    // size.
    void Open(int width, int height) {
        Application::Reset();
        Events::ClearAll();
        Input::SetScreenSize(width, height);
        app = GameObject::Create("AppController")->AddComponent<AppController>();
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
        GameObject* canvas = ui::CreateUIObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        // At 1280x800 the screen equals the reference resolution, so one canvas unit is one pixel
        // there; on other screens the two differ.
        canvas->AddComponent<ui::CanvasScaler>([](ui::CanvasScaler& s) {
            s.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            s.referenceResolution = {1280.0f, 800.0f};
            s.matchWidthOrHeight = 0.5f;
        });
        panel = Instantiate(Tovrin::BuildingSettingsTemplate(), canvas->transform())
                    ->GetComponentInChildren<UIBuildingSettings>();
        Step(2);
    }
    void TearDown() override {
        Application::Reset();
        Events::ClearAll();
    }
    static void Step(int frames = 1) { Application::StepFrames(frames, kDt); }
    // A click where the replay's `click "LABEL"` would press.
    static void ClickLabel(const std::string& label) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test
        // carries on with its next line.
        GameObject* go = Tovrin::FindControlByLabel(label);
        ASSERT_NE(go, nullptr) << label;
        const Vector2 at = go->GetComponent<ui::RectTransform>()->ScreenRect().center();
        // The topmost hit may be a child of the control, such as its text, and still counts;
        // anything else on top would take the click instead.
        ASSERT_TRUE(ui::EventSystem::RaycastTop(at)->transform()->IsChildOf(go->transform()))
            << label << " is covered";
        // The position goes in first so that the press lands on the control, and press and release
        // get a frame each so that they are seen as two separate changes.
        Input::InjectMousePosition(at);
        Input::InjectMouseButton(0, true);
        Step();
        Input::InjectMouseButton(0, false);
        Step();
    }
    static ui::Rect ScreenRect(const GameObject* go) {
        return go->GetComponent<ui::RectTransform>()->ScreenRect();
    }
    // Searches from the row's own object because names such as "Label" and "Value" occur in every
    // row. The first match is kept, and the result is null when the row has no such part.
    static GameObject* Part(const std::string& row, const std::string& name) {
        GameObject* found = nullptr;
        GameObject::Find(row + "Row")->Walk([&](const GameObject* go) {
            if (!found && go->name == name) found = const_cast<GameObject*>(go);
            return !found;
        });
        return found;
    }
    static std::string ValueText(const std::string& row) {
        return Part(row, "Value")->GetComponent<ui::Text>()->text;
    }

    // Both belong to the scene of the latest Open and are not owned here.
    AppController* app = nullptr;
    UIBuildingSettings* panel = nullptr;
};

// The slack lets an edge that lies on the outer edge pass despite rounding: 1280.0005 is still
// inside a rect that ends at 1280.
bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
    constexpr float e = 1e-3f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e &&
           inner.yMax() <= outer.yMax() + e;
}

// The comparisons are strict, so rects that merely touch do not overlap: one ending at 10 and one
// starting at 10 are apart.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

// "Settings" opens the panel and "Close" closes it, both found as a replay finds them. Open, on
// a landscape and a portrait screen, every row is on the screen inside the panel, its parts
// apart, its text with room for all of it, and its slider a fingertip high and wide enough.
TEST_F(SettingsTemplatesTest, ThePanelOpensAndFitsLandscapeAndPortraitScreens) {
    for (auto [width, height] : {std::pair{1280, 800}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Open(width, height);
        // Screen pixels per canvas unit, which relies on the panel being as high as the screen. A
        // panel 800 units high on an 800 pixel screen gives 1, so the slider limits below are then
        // 48 and 150 pixels.
        const float ppu =
            static_cast<float>(height) / panel->GetComponent<ui::RectTransform>()->rect().height;
        ClickLabel("Settings");
        // 90 frames at 1/60 s are 1.5 s, enough for the panel to finish moving before its place is
        // measured.
        Step(90);
        ASSERT_TRUE(panel->isOpen);
        const ui::Rect screen(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
        const ui::Rect panelRect = ScreenRect(panel->gameObject());
        EXPECT_NEAR(panelRect.x, 0.0f, 0.5f) << "the open panel meets the left edge";
        EXPECT_TRUE(Inside(panelRect, screen));
        // The header comes first so that the neighbour check below also compares it with the first
        // row.
        std::vector<ui::Rect> rows{ScreenRect(GameObject::Find("Header"))};
        for (const char* row : kRows) {
            SCOPED_TRACE(row);
            const ui::Rect label = ScreenRect(Part(row, "Label")),
                           slider = ScreenRect(Part(row, std::string(row) + "Slider")),
                           value = ScreenRect(Part(row, "Value"));
            for (const ui::Rect& r : {label, slider, value}) EXPECT_TRUE(Inside(r, panelRect));
            EXPECT_FALSE(Overlap(label, slider));
            EXPECT_FALSE(Overlap(slider, value));
            EXPECT_GE(slider.height, 48.0f * ppu - 0.5f);
            EXPECT_GE(slider.width, 150.0f * ppu);
            for (const char* text : {"Label", "Value"}) {
                auto* t = Part(row, text)->GetComponent<ui::Text>();
                // Both widths are in the text's own canvas units, so no ppu is needed here.
                EXPECT_GE(t->GetComponent<ui::RectTransform>()->rect().width + 1e-3f,
                          t->preferredSize().x)
                    << t->text;
            }
            rows.push_back(ScreenRect(GameObject::Find(std::string(row) + "Row")));
        }
        // Compares neighbours only: the header and nine rows make nine pairs. Writing i + 1 < size
        // avoids subtracting from an unsigned size.
        for (size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_FALSE(Overlap(rows[i], rows[i + 1]));
        EXPECT_TRUE(Inside(rows.back(), panelRect)) << "the last row is on the panel";

        ClickLabel("Close");
        Step(90);
        EXPECT_FALSE(panel->isOpen);
        // The panel leaves to the left, so its right edge has to end up at the screen's left edge
        // or beyond.
        EXPECT_LE(ScreenRect(panel->gameObject()).xMax(), 0.5f) << "off the screen";
        EXPECT_FALSE(panel->bgButton->gameObject()->activeSelf())
            << "the faded background no longer catches taps";
    }
}

// Values read in metres, the roof by its name, and follow the sliders.
TEST_F(SettingsTemplatesTest, EachRowShowsItsValue) {
    Open(1280, 800);
    const std::vector<std::string> defaults{"3.00m", "2.50m", "0.10m", "0.05m", "0.06m",
                                            "0.06m", "0.20m", "0.20m", "Flat"};
    // Pairs by index, so a row added to kRows needs its default at the same place in the list
    // above.
    for (size_t i = 0; i < std::size(kRows); ++i) EXPECT_EQ(ValueText(kRows[i]), defaults[i]);
    app->wallsHeight = 2.75f;
    app->roof.type = Corvane::Designer::RoofType::Gabled;
    app->roof.overhang = 0.0f;
    // The fields above are written directly on the controller; this event is what has the panel
    // read them again.
    Events::OnFileLoaded(Events::FileType::FloorMapFile);
    Step();
    EXPECT_EQ(ValueText("WallsHeight"), "2.75m");
    EXPECT_EQ(ValueText("RoofOverhang"), "0.00m");
    EXPECT_EQ(ValueText("RoofType"), "Gabled");
    // The roof type slider carries the type as a number, and 1 reads as "Hipped".
    panel->roofTypeSlider->SetValue(1.0f);
    Step();
    EXPECT_EQ(ValueText("RoofType"), "Hipped");
}

// Opening a shipped plan, or one at the shipped defaults, leaves its settings as they are: no
// slider is too narrow for them.
TEST_F(SettingsTemplatesTest, TheRangesHoldTheShippedPlansAndDefaults) {
    Open(1280, 800);
    // The first entry is the controller's own defaults, taken before a plan's settings replace
    // them.
    std::vector<Corvane::Designer::DataModel::BuildingSettings> stored{app->GetBuildingSettings()};
    for (const std::string& name : Resources::List("EmbeddedFloorMaps")) {
        auto text = Resources::LoadText("EmbeddedFloorMaps/" + name);
        ASSERT_TRUE(text) << name;
        stored.push_back(Corvane::Designer::DataModel::DeserializeFloorMapJsonFile(*text).settings);
    }
    // Keeps the loop below from passing on next to nothing: the defaults and at least four plans
    // must be there.
    ASSERT_GE(stored.size(), 5u);
    for (const auto& s : stored) {
        SCOPED_TRACE(s.wallsHeight);
        app->SetFloorMapSettings(s);
        Events::OnFileLoaded(Events::FileType::FloorMapFile);
        // A slider whose range was too narrow would clamp the value and hand the clamped one back
        // to the controller, so a plan's 3.5 under a maximum of 3 would come back as 3 and differ
        // here.
        EXPECT_EQ(app->GetBuildingSettings(), s);
    }
}
