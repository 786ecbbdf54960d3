/*
 * Drives an AppController in a stepped scene and checks its state events, start-up defaults,
 * delayed camera refocus, settings conversion and module lookup. The fixture listens to the camera
 * focus request and records the engine time of each one, so the tests can check both whether and
 * when a refocus came. Make creates the controller and runs one step to start it, and has to come
 * before a test uses app. Engine state, editor events and the focus listener are global, which is
 * why SetUp and TearDown clear them.
 */
#include <gtest/gtest.h>

#include "core/AppController.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"

using namespace Corvane::Designer;
using Corvane::Events::GameEditorEvents;
using engine::Application;
using engine::GameObject;

namespace {
// Owns the focus listener for the length of one test, or of one table row where a test calls SetUp
// and TearDown itself.
class AppControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        GameEditorEvents::ClearAll();
        focusTimes.clear();
        app = nullptr;
        // SetUp can run twice in a row, once from the framework and once from a table row, so the
        // earlier listener goes first. Otherwise one request would be recorded twice.
        engine::CameraControllerRequests::OnFocusObject.Remove(focusToken);
        focusToken = engine::CameraControllerRequests::OnFocusObject.Add(
            [this](GameObject* go, bool offset) {
                focusTimes.push_back(engine::Time::time);
                EXPECT_TRUE(offset);
                // A request must name the controller's own object. app is assigned after
                // AddComponent returns, so a request raised during creation would be compared with
                // null.
                EXPECT_EQ(go, app ? app->gameObject() : nullptr);
            });
    }
    void TearDown() override {
        engine::CameraControllerRequests::OnFocusObject.Remove(focusToken);
        Application::Reset();
        GameEditorEvents::ClearAll();
    }
    // The initial state is written in the callback handed to AddComponent, ahead of the first
    // step, so the controller starts up already in that state. The step moves the clock on by 0.1,
    // and tests that measure time must read it after this call.
    AppController* Make(AppController::States initial = AppController::States::Idle) {
        app =
            GameObject::Create("AppController")->AddComponent<AppController>([&](AppController& a) {
                a.currentState = initial;
            });
        Application::Step(0.1f);  // starts it
        return app;
    }
    // Points at the component made by Make and belongs to its game object; null until then.
    AppController* app = nullptr;
    // Engine time of each focus request, in the order they came.
    std::vector<float> focusTimes;
    engine::EventToken focusToken = 0;
};
}  // namespace

// Three writes give three events, although two of them leave the value as it was. Listeners
// therefore can't take an event as a sign that the state changed.
TEST_F(AppControllerTest, EveryStateWriteRaisesTheEvent) {
    Make();
    std::vector<AppController::States> seen;
    auto token =
        AppController::OnAppStateChange.Add([&](AppController::States s) { seen.push_back(s); });
    app->SetState(AppController::States::Idle);  // same value
    app->SetState(AppController::States::Draw);
    app->SetState(AppController::States::Draw);
    EXPECT_EQ(seen, (std::vector<AppController::States>{AppController::States::Idle,
                                                        AppController::States::Draw,
                                                        AppController::States::Draw}));
    EXPECT_EQ(app->State(), AppController::States::Draw);
    AppController::OnAppStateChange.Remove(token);
}

TEST_F(AppControllerTest, DefaultsAndStartUp) {
    // Fog is switched on first so that finding it off later shows that start-up cleared it.
    engine::RenderSettings::fog = true;
    Make();
    EXPECT_EQ(AppController::Instance, app);
    EXPECT_FALSE(engine::RenderSettings::fog);
    auto s = app->GetBuildingSettings();
    EXPECT_FLOAT_EQ(s.wallsHeight, 3.0f);
    EXPECT_FLOAT_EQ(s.doorsHeight, 2.5f);
    EXPECT_FLOAT_EQ(s.interiorWallThickness, 0.05f);
    EXPECT_FLOAT_EQ(s.exteriorWallThickness, 0.1f);
    EXPECT_FLOAT_EQ(s.windowsThickness, 0.06f);
    EXPECT_FLOAT_EQ(s.doorsThickness, 0.06f);
    EXPECT_FLOAT_EQ(s.roofThickness, 0.2f);
    EXPECT_FLOAT_EQ(s.roofOverhang, 0.2f);
    EXPECT_EQ(s.roofType, 0);
    EXPECT_EQ(app->CurrentBuildSettings(), Corvane::Designer::DefaultBuildSettings);
    // Checked with ASSERT because the next line dereferences the list.
    ASSERT_TRUE(app->backendModuleList.modules) << "the shipped module catalogue is read at start";
    EXPECT_GE(app->backendModuleList.modules->size(), 12u);
}

// A floor map, interior or building file loaded in Idle refocuses the camera after 0.5 s. A
// screenshot doesn't, and neither does a floor map loaded in PlayMode.
TEST_F(AppControllerTest, FileLoadsRefocusHalfASecondLater) {
    struct Row {
        GameEditorEvents::FileType type;
        AppController::States state;
        bool refocus;
    };
    using FT = GameEditorEvents::FileType;
    using S = AppController::States;
    for (Row r : {Row{FT::FloorMapFile, S::Idle, true}, Row{FT::InteriorFile, S::Idle, true},
                  Row{FT::BuildingRead, S::Idle, true}, Row{FT::ScreenshotFile, S::Idle, false},
                  Row{FT::FloorMapFile, S::PlayMode, false}}) {
        // Each row gets a fresh scene and listener, so a delayed refocus left from one row can't
        // be counted in the next.
        SetUp();
        Make(r.state);
        float loadedAt = engine::Time::time;
        GameEditorEvents::OnFileLoaded.Invoke(r.type);
        // After 0.4 s nothing may have happened yet. The next 0.6 s carry the clock to 1.0 s, well
        // past the delay, so a second request would show up in the count as well.
        Application::RunFor(0.4f, 0.1f);
        EXPECT_TRUE(focusTimes.empty());
        Application::RunFor(0.6f, 0.1f);
        ASSERT_EQ(focusTimes.size(), r.refocus ? 1u : 0u) << static_cast<int>(r.type);
        if (r.refocus) {
            EXPECT_NEAR(focusTimes[0] - loadedAt, 0.5f, 1e-4f);
        }
        TearDown();
    }
}

TEST_F(AppControllerTest, ResetCameraKeyRefocuses) {
    Make();
    engine::Input::InjectKey(engine::KeyCode::F, true);
    Application::Step(0.1f);
    // The count covers the step inside Make too, so start-up by itself must not ask for a focus.
    EXPECT_EQ(focusTimes.size(), 1u);
}

// The values set here differ from the start-up defaults, such as 2.7 against 3.0 for the walls, so
// a field that isn't copied would show.
TEST_F(AppControllerTest, SettingsRoundTripAndRoofTypes) {
    Make();
    app->wallsHeight = 2.7f;
    app->doorsThickness = 0.08f;
    app->selectedTexture = 3;
    app->roof = AppController::RoofConfig(AppController::RoofType::Hipped, 0.3f, 0.4f,
                                          engine::Color(0.1f, 0.2f, 0.3f, 1));
    const auto snapshot = app->CurrentBuildSettings();
    EXPECT_FLOAT_EQ(snapshot.wallsHeight, 2.7f);
    EXPECT_FLOAT_EQ(snapshot.doorsThickness, 0.08f);
    EXPECT_EQ(snapshot.selectedTexture, 3);
    EXPECT_EQ(snapshot.roof, app->roof);
    auto s = app->GetBuildingSettings();
    // Writing back what was just read must change nothing, in the building settings or in the
    // wider build settings.
    app->SetFloorMapSettings(s);
    EXPECT_EQ(app->GetBuildingSettings(), s);
    EXPECT_EQ(app->CurrentBuildSettings(), snapshot);
    EXPECT_EQ(app->roof.color, engine::Color(0.1f, 0.2f, 0.3f, 1)) << "colour is never touched";

    struct Row {
        int stored;
        AppController::RoofType expected;
    };
    // Stored 0, 1 and 2 give Flat, Hipped and Gabled; 3 and -1 give Flat. The rows share one
    // controller, and 3 comes straight after Gabled, so an unknown number has to reset the type
    // and not just leave the last one standing.
    for (Row r : {Row{0, AppController::RoofType::Flat}, Row{1, AppController::RoofType::Hipped},
                  Row{2, AppController::RoofType::Gabled}, Row{3, AppController::RoofType::Flat},
                  Row{-1, AppController::RoofType::Flat}}) {
        s.roofType = r.stored;
        app->SetFloorMapSettings(s);
        EXPECT_EQ(app->roof.type, r.expected) << r.stored;
    }
}

TEST_F(AppControllerTest, ModuleLookupByTemplateName) {
    Make();
    using Corvane::Designer::Data::ModuleDataModels;
    ModuleDataModels::ModuleList list;
    list.modules = std::make_shared<std::vector<ModuleDataModels::Module>>();
    list.modules->push_back(ModuleDataModels::Module("Sofa_3Seat", "Three-seat sofa"));
    list.modules->push_back(ModuleDataModels::Module("Bed_Double", "Double bed"));
    // Hands the controller a known list of two modules, so the lookups don't depend on the
    // catalogue read at start.
    app->OnGetModules(list);
    EXPECT_EQ(app->GetModuleByPrefab("Bed_Double").title, "Double bed");
    EXPECT_EQ(app->GetModuleByPrefab("Bed_Double(CLone)").title, "Double bed");
    // A name without a match gives a module with empty strings and no error, so a caller has to
    // look at prefab to tell whether anything was found.
    auto none = app->GetModuleByPrefab("Bed_Double(Clone)");
    EXPECT_EQ(none.prefab, "");
    EXPECT_EQ(none.title, "");
}
