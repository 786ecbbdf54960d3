/*
 * Checks how a building's outer walls and roof are shown and hidden by application states, button
 * actions, keys and screenshots, and how their materials and tiling are applied. Make builds a
 * small scene around one BuildingMaterialController; most tests then put it into a known display
 * state with Set, trigger one thing and compare renderers, flags and the walls' collider through
 * Expect. Events are global and outlive a scene, so they are cleared along with the application in
 * Make and after each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "building/BuildingMaterialController.h"
#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

using namespace Corvane::Designer;
using Corvane::Events::GameEditorEvents;
using DataModel::TextureSetting;
using engine::Application;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::MeshRenderer;
using Action = GameEditorEvents::Action;
using States = AppController::States;

namespace {

// A building with its shell (and the shell's collider) and roof, under an application
// controller in the given state; nullopt: a scene without one.
class BuildingMaterialControllerTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Application::Reset();
        GameEditorEvents::ClearAll();
    }
    // Can be called again within a test to start afresh; pointers from the scene before are then
    // invalid. With nullopt no controller is made and app is not set anew, so it must not be used
    // after such a call.
    void Make(std::optional<States> state = States::Idle) {
        Application::Reset();
        GameEditorEvents::ClearAll();
        if (state)
            app = GameObject::Create("App")->AddComponent<AppController>(
                [&](AppController& a) { a.currentState = *state; });
        GameObject* building = GameObject::Create("Building");
        // The filters get no mesh, as the tests read only enabled flags and materials, never
        // geometry.
        auto part = [&](const char* name) {
            GameObject* go = GameObject::Create(name, building->transform());
            go->AddComponent<engine::MeshFilter>();
            return go->AddComponent<MeshRenderer>();
        };
        MeshRenderer* walls = part("ExteriorWalls");
        MeshRenderer* roof = part("RoofMesh");
        // Sits on the walls' own object; the roof gets no collider, which is why Expect looks at
        // one only.
        wallsCol = walls->gameObject()->AddComponent<engine::MeshCollider>();
        c = building->AddComponent<BuildingMaterialController>([&](BuildingMaterialController& m) {
            m.exteriorWalls = walls;
            m.roof = roof;
            m.exteriorWallsCol = wallsCol;
        });
        // Runs a frame so that the controller has started and chosen its first display state
        // before a test looks at it.
        Step();
    }
    static void Step(int frames = 1) { Application::StepFrames(frames, 0.02f); }
    // Down and up get a frame each, so that pressing the same key again counts as a new press.
    static void Press(KeyCode key) {
        Input::InjectKey(key, true);
        Step();
        Input::InjectKey(key, false);
        Step();
    }
    bool WallsOn() const { return c->exteriorWalls->enabled(); }
    bool RoofOn() const { return c->roof->enabled(); }
    // Renderers and flags agree, and the shell's collider follows the shell.
    void Expect(bool walls, bool roof) const {
        EXPECT_EQ(WallsOn(), walls);
        EXPECT_EQ(c->areWallsDisplayed, walls);
        EXPECT_EQ(wallsCol->enabled(), walls);
        EXPECT_EQ(RoofOn(), roof);
        EXPECT_EQ(c->areRoofsDisplayed, roof);
    }
    // Goes through the controller rather than the renderers, so that flags and collider change
    // along with what is seen.
    void Set(bool walls, bool roof) {
        c->ShowExteriorWalls(walls);
        c->ShowRoof(roof);
    }

    AppController* app = nullptr;
    BuildingMaterialController* c = nullptr;
    engine::MeshCollider* wallsCol = nullptr;
};

}  // namespace

// The editor opens on its plan with the shell away; a finished building shows whole.
TEST_F(BuildingMaterialControllerTest, AtStartOnlyAFinishedBuildingShowsItsShell) {
    const struct {
        const char* name;
        std::optional<States> state;
        bool shown;
    } rows[] = {{"editing", States::Idle, false},
                {"drawing", States::Draw, false},
                {"preview", States::PreviewBuilding, true},
                {"viewer", States::PlayMode, true},
                {"no application controller", std::nullopt, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new scene for each row, because the state has to be in place before the controller
        // starts.
        Make(row.state);
        Expect(row.shown, row.shown);
    }
}

TEST_F(BuildingMaterialControllerTest, DrawingHidesTheRoofAndThePreviewShowsBoth) {
    const struct {
        const char* name;
        bool walls, roof;
        States state;
        bool wallsAfter, roofAfter;
    } rows[] = {
        {"draw hides the roof only", true, true, States::Draw, true, false},
        {"draw leaves hidden walls hidden", false, true, States::Draw, false, false},
        {"preview shows both", false, false, States::PreviewBuilding, true, true},
        {"back to editing changes nothing", true, false, States::Idle, true, false},
        {"nor does it the other way", false, true, States::Idle, false, true},
    };
    Make();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Set(row.walls, row.roof);
        // The rows share one application, so the state carries over from row to row. The second
        // row sets Draw while it is already Draw and still expects the roof to go, so setting the
        // same state again has to reach the controller.
        app->SetState(row.state);
        Expect(row.wallsAfter, row.roofAfter);
    }
}

TEST_F(BuildingMaterialControllerTest, ActionsToggleOrSetTheirPartAndIgnoreTheRest) {
    const struct {
        const char* name;
        Action action;
        bool active;
        bool wallsAfter, roofAfter;
    } rows[] = {
        // From walls shown and the roof hidden.
        {"toggle walls", Action::ToggleExteriorWalls, true, false, false},
        {"toggle roof", Action::ToggleRoof, true, true, true},
        {"toggles ignore active", Action::ToggleRoof, false, true, true},
        {"hide walls", Action::ShowExteriorWalls, false, false, false},
        {"show walls", Action::ShowExteriorWalls, true, true, false},
        {"show roof", Action::ShowRoof, true, true, true},
        {"hide roof", Action::ShowRoof, false, true, false},
        {"gizmos are not ours", Action::ToggleGizmos, true, true, false},
        {"nor is help", Action::Help, false, true, false},
    };
    Make();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Walls shown and roof hidden tell setting from toggling: "show walls" and "hide roof" ask
        // for what is already so, and a toggle in their place would flip it.
        Set(true, false);
        // The result is checked without stepping a frame, so the controller has to act within the
        // event itself.
        GameEditorEvents::OnRequestButtonAction.Invoke(row.action, row.active);
        Expect(row.wallsAfter, row.roofAfter);
    }
}

TEST_F(BuildingMaterialControllerTest, REAndTheirTogglesFlipEachTimeButNotWhileTyping) {
    Make();
    // The editing state starts with both hidden, and each step below builds on the result of the
    // one before it.
    Expect(false, false);
    Press(KeyCode::R);
    Expect(false, true);
    Press(KeyCode::E);
    Expect(true, true);
    Press(KeyCode::R);
    Expect(true, false);
    // Calling the method does the same as the key, starting from whatever the keys left.
    c->ToggleExteriorWalls();
    Expect(false, false);

    // Made only now, so the presses above also show that the keys work in a scene without an event
    // system.
    auto* events = GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* field = engine::ui::CreateUIObject("Name")->AddComponent<engine::ui::InputField>();
    Step();
    events->SetSelectedGameObject(field->gameObject());
    field->ActivateInputField();
    // Without focus the presses below would prove nothing about typing.
    ASSERT_TRUE(field->isFocused());
    Press(KeyCode::R);
    Press(KeyCode::E);
    // R and E would each have flipped one part, so both still being hidden means that neither key
    // got through.
    Expect(false, false);
}

// A picture of the plan shows the rooms inside their walls, whatever the user looks at; after
// it, the screen is as it was.
TEST_F(BuildingMaterialControllerTest, AScreenshotSeesTheWallsWithoutTheRoofThenAllReturns) {
    // All four combinations, so that the return is checked from each state the user can have left,
    // including the one that already looks like the picture.
    const struct {
        bool walls, roof;
    } rows[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    Make();
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "walls " << row.walls << ", roof " << row.roof);
        Set(row.walls, row.roof);
        // No frame is stepped between the event and the checks: the change has to be in place when
        // the event returns, as has the return to the user's view below.
        GameEditorEvents::OnRenderForScreenshot.Invoke(true);
        EXPECT_TRUE(WallsOn());
        EXPECT_FALSE(RoofOn());
        // Only what the camera sees: flags and the collider stay as the user left them.
        EXPECT_EQ(c->areWallsDisplayed, row.walls);
        EXPECT_EQ(c->areRoofsDisplayed, row.roof);
        EXPECT_EQ(wallsCol->enabled(), row.walls);
        GameEditorEvents::OnRenderForScreenshot.Invoke(false);
        Expect(row.walls, row.roof);
    }
}

TEST_F(BuildingMaterialControllerTest, ADestroyedControllerNoLongerAnswers) {
    Make();
    // Taken before the controller is destroyed, since c must not be used afterwards; the renderer
    // belongs to another object and lives on.
    MeshRenderer* roof = c->roof.get();
    engine::Destroy(c);
    // Lets the destruction take effect before the events are raised.
    Step();
    GameEditorEvents::OnRequestButtonAction.Invoke(Action::ToggleRoof, true);
    app->SetState(States::PreviewBuilding);
    Press(KeyCode::R);
    EXPECT_FALSE(roof->enabled());
}

TEST_F(BuildingMaterialControllerTest, MaterialsLoadByFolderWithTheirTiling) {
    Make();
    auto named = [](const char* name) {
        auto m = std::make_shared<engine::Material>(name);
        return m;
    };
    // Registered as folder and name, while the calls below give the name alone: the surface
    // decides the folder, so "TestTiles" is found under "Roof".
    engine::MaterialLibrary::Register("ExteriorWall/TestStone", named("TestStone"));
    engine::MaterialLibrary::Register("Roof/TestTiles", named("TestTiles"));
    auto wallsName = [&] { return c->exteriorWalls->sharedMaterial()->name; };
    auto roofScale = [&] { return c->roof->material()->mainTextureScale().x; };

    // A tiling of 0 keeps the stored one.
    c->ApplyRoofMaterial(TextureSetting("TestTiles", 2.5f));
    c->ApplyRoofMaterial(TextureSetting("TestTiles", 0.0f));
    EXPECT_FLOAT_EQ(c->GetRoofTextureSettings().tiling, 2.5f);
    EXPECT_FLOAT_EQ(roofScale(), 2.5f);
    // Changes the tiling of the material already applied and is stored as well, which the setting
    // read further down shows with its 4.
    c->ApplyRoofTiling(4.0f);
    EXPECT_FLOAT_EQ(roofScale(), 4.0f);

    // A name that loads nothing leaves the surface and the setting alone.
    c->ApplyRoofMaterial(TextureSetting("Nope", 1.0f));
    // Neither the name nor the tiling of the failed request is taken over: it stays at "TestTiles"
    // with 4, not 1.
    EXPECT_EQ(c->GetRoofTextureSettings(), TextureSetting("TestTiles", 4.0f));

    // A plain name wins over the texture setting of the same surface, with tiling 1.
    DataModel::BuildingSetting bs;
    bs.exteriorWallMat = "TestStone";
    // Competes with the plain name above. Had it won, the setting read below would not be
    // "TestStone", and had only its tiling been used, that would be 3 rather than 1.
    bs.exteriorWallTextureSetting = TextureSetting("Other", 3.0f);
    c->SetBuildingSetting(bs);
    EXPECT_EQ(wallsName(), "TestStone");
    EXPECT_EQ(c->GetExteriorWallsTextureSettings(), TextureSetting("TestStone", 1.0f));

    // Handed out with names empty and a tiling never set read as 1.
    Make();
    // Read from a new controller to which no material has been applied, so these are the values a
    // building without chosen materials hands out.
    const DataModel::BuildingSetting out = c->GetBuildingSetting();
    EXPECT_EQ(out.exteriorWallMat, "");
    EXPECT_EQ(out.roofMat, "");
    EXPECT_FLOAT_EQ(out.roofTextureSetting.tiling, 1.0f);
    EXPECT_FLOAT_EQ(out.exteriorWallTextureSetting.tiling, 1.0f);
}
