/*
 * Checks the link between the settings panel, the application controller and the rebuild requests,
 * in both directions. Moving a slider must write its setting and send its requests in order;
 * loading a floor map must bring the controller's settings into the sliders. One table, kRows,
 * describes the sliders and feeds both the fixture and the tests, and the typed tests run once for
 * each of the two panel classes. The fixture at the end adds texture buttons, for the one panel
 * class that handles them.
 */
#include <functional>
#include <string>
#include <vector>

#include "../UiTestUtil.h"
#include "core/AppController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "ui/menus/MyUIBuildingSettings.h"
#include "ui/menus/ToggleGp.h"
#include "ui/menus/UIBuildingSettings.h"
#include "ui/menus/UIButton.h"

using Corvane::Designer::AppController;
using Corvane::Designer::RoofType;
using Corvane::Designer::UI::BuildingSettingsSliders;
using Corvane::Designer::UI::UIBuildingSettings;
using engine::GameObject;
using engine::ui::Slider;
using Tovrin::MyUIBuildingSettings;
using Events = Corvane::Events::GameEditorEvents;
using States = AppController::States;
using SliderField = engine::Ref<Slider> BuildingSettingsSliders::*;

namespace {

// The rebuild requests, in the order they arrive.
struct RebuildLog {
    std::vector<std::string> seen;
    // Kept so that the destructor can remove exactly these listeners.
    engine::EventToken openings, rooms, building;
    // The listeners hold the address of this log, so it must not be copied or moved. It sees only
    // requests sent after it was made, which is why tests create it after their preparations.
    RebuildLog() {
        openings = Events::OnRequestRebuildAllOpenings.Add([this] { seen.push_back("openings"); });
        rooms = Events::OnRequestRebuildAllRooms.Add([this] { seen.push_back("rooms"); });
        building = Events::OnRequestRebuildBuilding.Add([this] { seen.push_back("building"); });
    }
    // Without the removal, the next request would write into a log that has gone out of scope.
    ~RebuildLog() {
        Events::OnRequestRebuildAllOpenings.Remove(openings);
        Events::OnRequestRebuildAllRooms.Remove(rooms);
        Events::OnRequestRebuildBuilding.Remove(building);
    }
};

// These lists stand before kRows, which copies them while it is initialised; within one source
// file that follows the order of definition.
const std::vector<std::string> kOpeningsRoomsBuilding{"openings", "rooms", "building"};
const std::vector<std::string> kOpeningsRooms{"openings", "rooms"};
const std::vector<std::string> kRooms{"rooms"};
const std::vector<std::string> kBuilding{"building"};

// A slider of each setting, its range, and where its value lands in the controller.
struct SliderRow {
    const char* name;
    // A pointer to a member of the base that holds the sliders, so the same table works with
    // either panel class.
    SliderField slider;
    float min, max;
    // Gives a reference, so tests can both read the setting and put a loaded value there.
    std::function<float&(AppController&)> setting;
    std::vector<std::string> rebuilds;
};
// The row order matters: the floor map test expects its requests slider by slider in this order,
// with the roof type last.
const SliderRow kRows[] = {
    {"walls height", &BuildingSettingsSliders::wallsHeightSlider, 2.0f, 6.0f,
     [](AppController& a) -> float& { return a.wallsHeight; }, kOpeningsRoomsBuilding},
    {"doors height", &BuildingSettingsSliders::doorsHeightSlider, 1.5f, 3.0f,
     [](AppController& a) -> float& { return a.doorsHeight; }, kOpeningsRoomsBuilding},
    {"exterior walls", &BuildingSettingsSliders::extWallsThicknessSlider, 0.05f, 0.6f,
     [](AppController& a) -> float& { return a.exteriorWallThickness; }, kBuilding},
    {"interior walls", &BuildingSettingsSliders::intWallsThicknessSlider, 0.01f, 0.4f,
     [](AppController& a) -> float& { return a.interiorWallThickness; }, kRooms},
    {"doors thickness", &BuildingSettingsSliders::doorsThicknessSlider, 0.01f, 0.3f,
     [](AppController& a) -> float& { return a.doorsThickness; }, kOpeningsRooms},
    {"windows thickness", &BuildingSettingsSliders::windowsThicknessSlider, 0.01f, 0.3f,
     [](AppController& a) -> float& { return a.windowsThickness; }, kOpeningsRooms},
    {"roof thickness", &BuildingSettingsSliders::roofThicknessSlider, 0.05f, 0.6f,
     [](AppController& a) -> float& { return a.roof.thickness; }, kBuilding},
    {"roof overhang", &BuildingSettingsSliders::roofOverhangSlider, 0.0f, 1.5f,
     [](AppController& a) -> float& { return a.roof.overhang; }, kBuilding},
};

// The application controller at its defaults and a panel of the given kind with all nine
// sliders, one row each, and its canvas group.
template <class Panel>
class BuildingSettingsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        app = GameObject::Create("AppController")->AddComponent<AppController>();
        GameObject* go = Widget("Settings", root(), {0, 0}, {480, 600});
        auto* group = go->AddComponent<engine::ui::CanvasGroup>();
        std::vector<Slider*> made;
        float y = 250.0f;
        // The rows go down by 50 units from 250, so the eighth is at -100 and the roof type slider
        // at -150. At 40 units high they do not overlap, and a click at a slider's centre falls on
        // that slider alone.
        for (const SliderRow& row : kRows) {
            made.push_back(MakeSlider(go, y, row.min, row.max, false));
            y -= 50.0f;
        }
        // Whole positions 0 to 2, one for each roof type. It is kept out of kRows because its
        // setting is an enum, not a float.
        Slider* roofType = MakeSlider(go, y, 0.0f, 2.0f, true);
        panel = go->AddComponent<Panel>([&](Panel& p) {
            for (size_t i = 0; i < std::size(kRows); ++i) p.*kRows[i].slider = made[i];
            p.roofTypeSlider = roofType;
            p.canvasGroup = group;
        });
        Step();
    }
    void TearDown() override {
        // The member is static and outlives the fixture, while the texture tests store a lambda
        // there that holds their fixture's address.
        MyUIBuildingSettings::textureButtons = nullptr;
        UiTest::TearDown();
    }
    static Slider* MakeSlider(GameObject* parent, float y, float min, float max, bool whole) {
        GameObject* go = Widget("Slider", parent->transform(), {0, y}, {400, 40});
        go->AddComponent<engine::ui::Image>();
        return go->AddComponent<Slider>([&](Slider& s) {
            s.minValue = min;
            s.maxValue = max;
            s.wholeNumbers = whole;
            // Sets the starting value after the range and without raising a change. The sliders
            // therefore begin at their minimum, not at the controller's settings.
            s.SetValueWithoutNotify(min);
        });
    }
    Slider* SliderOf(SliderField field) const { return (panel->*field).get(); }

    AppController* app = nullptr;
    Panel* panel = nullptr;
};

using Panels = ::testing::Types<UIBuildingSettings, MyUIBuildingSettings>;
// Each test below runs once per panel class. Members of the fixture need `this->` there, because
// the base class depends on the type parameter.
TYPED_TEST_SUITE(BuildingSettingsTest, Panels);

}  // namespace

TYPED_TEST(BuildingSettingsTest, EachSliderWritesItsSettingAndAsksForItsRebuildsInOrder) {
    EXPECT_EQ(TypeParam::instance.get(), this->panel);
    for (const SliderRow& row : kRows) {
        SCOPED_TRACE(row.name);
        RebuildLog log;
        Slider* slider = this->SliderOf(row.slider);
        // The middle of the range, 4 for a wall height from 2 to 6, differs from the minimum where
        // the slider starts, so setting it is a real change.
        const float v = (row.min + row.max) * 0.5f;
        slider->SetValue(v);
        EXPECT_FLOAT_EQ(row.setting(*this->app), v);
        EXPECT_EQ(log.seen, row.rebuilds);
    }
    RebuildLog log;
    this->panel->roofTypeSlider->SetValue(2.0f);
    EXPECT_EQ(this->app->roof.type, RoofType::Gabled);
    EXPECT_EQ(log.seen, kBuilding);
}

// In the preview the panel is dimmed and locked; whatever moves its sliders changes nothing.
// Every other state gives it back.
TYPED_TEST(BuildingSettingsTest, ThePreviewLocksThePanel) {
    auto* group = this->panel->canvasGroup.get();
    Slider* walls = this->panel->wallsHeightSlider.get();
    // The value 3 lies off the middle of the range, so a click at the slider's centre that got
    // through could show as a change.
    walls->SetValue(3.0f);
    this->app->SetState(States::PreviewBuilding);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    EXPECT_FALSE(group->interactable);

    RebuildLog log;
    this->Click(walls->gameObject());
    EXPECT_FLOAT_EQ(walls->value(), 3.0f) << "a locked slider ignores the pointer";
    // Setting a value in code does not pass through the pointer lock, so this call and the next
    // one test that the panel itself refuses changes in the preview.
    walls->SetValue(5.0f);
    this->panel->OnRoofTypeChange(2.0f);
    EXPECT_FLOAT_EQ(this->app->wallsHeight, 3.0f);
    EXPECT_EQ(this->app->roof.type, RoofType::Flat);
    EXPECT_TRUE(log.seen.empty());

    for (States s : {States::Idle, States::Draw, States::PlayMode}) {
        // Goes back into the preview each time, so every state is tested as the one that unlocks
        // the panel.
        this->app->SetState(States::PreviewBuilding);
        this->app->SetState(s);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_TRUE(group->interactable);
    }
    // Shows that the panel writes settings again, beyond merely looking unlocked.
    walls->SetValue(4.0f);
    EXPECT_FLOAT_EQ(this->app->wallsHeight, 4.0f);
}

TYPED_TEST(BuildingSettingsTest, TheRoofTypeIsTheRoundedPositionHalvesToEven) {
    struct Case {
        float value;
        // In the rows that rebuild, the type before differs from the expected one, so a call that
        // did nothing would fail.
        RoofType before, expected;
        bool rebuilds;
    };
    // Position 0 is flat, 1 hipped and 2 gabled. The halves tell the rounding rules apart: 0.5
    // goes to 0 and 2.5 to 2, where rounding away from zero would give 1 and 3, and 3 names no
    // roof.
    const Case cases[] = {
        {0.0f, RoofType::Gabled, RoofType::Flat, true},
        {1.0f, RoofType::Flat, RoofType::Hipped, true},
        {2.0f, RoofType::Flat, RoofType::Gabled, true},
        {1.5f, RoofType::Flat, RoofType::Gabled, true},
        {0.5f, RoofType::Hipped, RoofType::Flat, true},
        {2.5f, RoofType::Flat, RoofType::Gabled, true},
        {1.49f, RoofType::Flat, RoofType::Hipped, true},
        {-0.5f, RoofType::Hipped, RoofType::Flat, true},
        // Positions that name no roof type leave the roof as it is.
        {3.0f, RoofType::Hipped, RoofType::Hipped, false},
        {-1.0f, RoofType::Gabled, RoofType::Gabled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        this->app->roof.type = c.before;
        RebuildLog log;
        // Calls the handler directly, because the slider with its whole steps from 0 to 2 could
        // not hold values such as 1.49 or 3.
        this->panel->OnRoofTypeChange(c.value);
        EXPECT_EQ(this->app->roof.type, c.expected);
        EXPECT_EQ(log.seen.size(), c.rebuilds ? 1u : 0u);
    }
}

// A loaded floor map's settings go into the sliders, each moved slider rebuilding as a user's
// move would; other loaded files leave the panel alone.
TYPED_TEST(BuildingSettingsTest, ALoadedFloorMapPutsItsSettingsIntoTheSliders) {
    using FileType = Events::FileType;
    // The floor map comes last, since it moves the sliders and the other three types expect them
    // still at their minimum.
    for (FileType type : {FileType::InteriorFile, FileType::BuildingRead, FileType::ScreenshotFile,
                          FileType::FloorMapFile}) {
        SCOPED_TRACE(static_cast<int>(type));
        const bool floorMap = type == FileType::FloorMapFile;
        float v = 0.02f;
        // Each setting gets its own offset from its minimum, 0.03 for the first row up to 0.10 for
        // the eighth, so a value that landed in the wrong slider would be noticed. The offsets
        // stay inside the ranges.
        for (const SliderRow& row : kRows) row.setting(*this->app) = row.min + (v += 0.01f);
        this->app->roof.type = RoofType::Hipped;
        RebuildLog log;
        Events::OnFileLoaded(type);
        // Starts the offsets over, so the loop below arrives at the same values as the one that
        // wrote them.
        v = 0.02f;
        for (const SliderRow& row : kRows) {
            SCOPED_TRACE(row.name);
            const float loaded = row.min + (v += 0.01f);
            EXPECT_FLOAT_EQ(this->SliderOf(row.slider)->value(), floorMap ? loaded : row.min);
            // Holds for every file type: a floor map writes the same value back through the
            // slider, and the others leave the setting untouched.
            EXPECT_FLOAT_EQ(row.setting(*this->app), loaded);
        }
        EXPECT_FLOAT_EQ(this->panel->roofTypeSlider->value(), floorMap ? 1.0f : 0.0f);
        // Slider by slider in the panel's order, each with its own requests.
        const std::vector<std::string> all{"openings", "rooms",    "building", "openings",
                                           "rooms",    "building", "building", "rooms",
                                           "openings", "rooms",    "openings", "rooms",
                                           "building", "building", "building"};
        // For the other file types the log must stay empty.
        EXPECT_EQ(log.seen, floorMap ? all : std::vector<std::string>{});
    }
}

// The slider limits a loaded value to its range, and the limited value is the setting from then
// on, with its rebuilds, so that what the panel shows is what is built; also when the slider
// already stood at that end.
TYPED_TEST(BuildingSettingsTest, ALoadedValueOutsideItsRangeIsLimitedAndWrittenBack) {
    // Brings the sliders to the controller's settings first. Otherwise they would all leave their
    // minimum on the load below and add their requests to the log.
    Events::OnFileLoaded(Events::FileType::FloorMapFile);
    // From 3 the wall slider moves to its limit. From 6 it is already there and does not change,
    // yet the setting must still be corrected from 40 to 6 and the rebuilds sent.
    for (float before : {3.0f, 6.0f}) {
        SCOPED_TRACE(before);
        this->panel->wallsHeightSlider->SetValue(before);
        this->panel->roofOverhangSlider->SetValue(before / 10.0f);
        this->app->wallsHeight = 40.0f;
        this->app->roof.overhang = -1.0f;
        RebuildLog log;
        Events::OnFileLoaded(Events::FileType::FloorMapFile);
        EXPECT_FLOAT_EQ(this->panel->wallsHeightSlider->value(), 6.0f);
        EXPECT_FLOAT_EQ(this->app->wallsHeight, 6.0f);
        EXPECT_FLOAT_EQ(this->panel->roofOverhangSlider->value(), 0.0f);
        EXPECT_FLOAT_EQ(this->app->roof.overhang, 0.0f);
        // Three requests for the wall height and one for the overhang; sliders whose value did not
        // change send nothing.
        EXPECT_EQ(log.seen,
                  (std::vector<std::string>{"openings", "rooms", "building", "building"}));
    }
}

// Sliders are optional, and a destroyed panel is reached by nothing.
TYPED_TEST(BuildingSettingsTest, APanelWithoutSlidersAndADestroyedPanelAreLeftAlone) {
    // This panel gets neither sliders nor a canvas group, so the load and the state changes below
    // run with those references empty.
    GameObject* bare = this->Widget("Bare", this->root(), {0, 0}, {10, 10});
    auto* other = bare->template AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::instance.get(), other) << "the last panel made";
    Events::OnFileLoaded(Events::FileType::FloorMapFile);
    this->app->SetState(States::PreviewBuilding);
    this->app->SetState(States::Idle);

    engine::Destroy(other);
    this->Step();
    // The first panel is still alive here, but the instance does not fall back to it.
    EXPECT_FALSE(TypeParam::instance);
    // The group is a component of its own and outlives the panel, so its alpha shows whether the
    // destroyed panel still reacts to the preview.
    auto* group = this->panel->canvasGroup.get();
    engine::Destroy(this->panel);
    this->Step();
    this->app->SetState(States::PreviewBuilding);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Events::OnFileLoaded(Events::FileType::FloorMapFile);
}

namespace {

// The app's panel with three texture buttons in a group, as the texture picker makes them.
class MyBuildingSettingsTest : public BuildingSettingsTest<MyUIBuildingSettings> {
  protected:
    void SetUp() override {
        BuildingSettingsTest::SetUp();
        GameObject* picker = Widget("Picker", root(), {0, -280}, {300, 40});
        picker->AddComponent<Tovrin::ToggleGp>();
        for (int i = 0; i < 3; ++i)
            buttons.emplace_back(ButtonWidget("Texture" + std::to_string(i), picker->transform(),
                                              {-100.0f + 100.0f * i, 0})
                                     ->AddComponent<Tovrin::UIButton>());
        // The lambda reads the fixture's own list; the base TearDown clears it before the fixture
        // is gone.
        MyUIBuildingSettings::textureButtons = [this] { return buttons; };
    }
    // The state of each button in index order, so one comparison also shows that no second button
    // is on.
    std::vector<bool> On() const {
        std::vector<bool> on;
        for (const auto& b : buttons) on.push_back(b->currentStatus);
        return on;
    }
    std::vector<engine::Ref<Tovrin::UIButton>> buttons;
};

}  // namespace

// After the sliders, a loaded floor map presses the button of its texture set; an index from a
// file that names no set presses nothing.
TEST_F(MyBuildingSettingsTest, ALoadedFloorMapPressesItsTextureButton) {
    struct Case {
        int selected;
        std::vector<bool> on;
    };
    // The rows share the same buttons and must keep their order. With three buttons, 3 and -1 name
    // none, so button 0 from the row before stays on until 1 is pressed.
    const Case cases[] = {
        {2, {false, false, true}},  {0, {true, false, false}}, {3, {true, false, false}},
        {-1, {true, false, false}}, {1, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        app->selectedTexture = c.selected;
        Events::OnFileLoaded(Events::FileType::FloorMapFile);
        EXPECT_EQ(On(), c.on);
    }
    // Button 1 is still on from the last row, so asking for 0 would show if anything were pressed.
    MyUIBuildingSettings::textureButtons = nullptr;
    app->selectedTexture = 0;
    Events::OnFileLoaded(Events::FileType::FloorMapFile);
    EXPECT_EQ(On(), (std::vector<bool>{false, true, false})) << "no picker, nothing pressed";
}

TEST_F(MyBuildingSettingsTest, ATextureChoiceRebuildsTheBuildingOutsideThePreview) {
    RebuildLog log;
    panel->OnTextureChange(2);
    EXPECT_EQ(app->selectedTexture, 2);
    EXPECT_EQ(log.seen, kBuilding);
    // In the preview a choice changes neither the setting nor the log, which still holds the
    // single request from before; entering the preview adds none either.
    app->SetState(States::PreviewBuilding);
    panel->OnTextureChange(1);
    EXPECT_EQ(app->selectedTexture, 2);
    EXPECT_EQ(log.seen, kBuilding);
}
