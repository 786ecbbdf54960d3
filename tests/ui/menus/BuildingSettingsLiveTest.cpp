/*
 * Drives the settings panel with injected mouse input over a real building and measures the meshes
 * that come out. The fixture adds the controller, an event system and the panel from the app's own
 * template to the drawer scene. The test opens the panel, drags the wall height slider to its end
 * and compares the highest vertices before and after, so the whole path from pointer to rebuilt
 * mesh is covered.
 */
#include <algorithm>
#include <limits>

#include "app/SettingsTemplates.h"
#include "building/DrawerTestScene.h"
#include "core/AppController.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/menus/UIBuildingSettings.h"

namespace {

using Corvane::Designer::AppController;
using Corvane::Designer::UI::UIBuildingSettings;
using engine::MeshFilter;
using namespace drawertest;

// The live building of the editor with the settings panel over it.
class BuildingSettingsLiveTest : public drawertest::DrawerScene {
  protected:
    void SetUp() override {
        DrawerScene::SetUp();
        app = GameObject::Create("AppController")->AddComponent<AppController>();
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        panel = engine::Instantiate(Tovrin::BuildingSettingsTemplate(), canvas->transform())
                    ->GetComponentInChildren<UIBuildingSettings>();
        Step();
    }
    // The highest point of the meshes.
    static float Top(const std::vector<const MeshFilter*>& filters) {
        // Starting at minus infinity makes a list without meshes fail the height checks, where a
        // start at 0 could pass for a real height.
        float top = -std::numeric_limits<float>::infinity();
        for (const MeshFilter* mf : filters) {
            if (!mf || !mf->mesh()) continue;
            const engine::Matrix4x4 m = mf->transform()->localToWorldMatrix();
            // Vertices are in the mesh's own space, so each goes through the object's matrix
            // before its height is compared.
            for (const Vector3& v : mf->mesh()->vertices)
                top = std::max(top, engine::MultiplyPoint3x4(m, v).y);
        }
        return top;
    }
    float RoomWallsTop() const {
        std::vector<const MeshFilter*> walls;
        for (const auto& w : roomDrawer->proceduralRoom()->separateWallsList)
            walls.push_back(w.get());
        return Top(walls);
    }
    float ShellTop() const { return Top({building->proceduralBuilding->wallsMf.get()}); }
    // Calling it repeatedly with `down` true keeps the button held while the pointer moves, which
    // makes a drag.
    void PressAt(Vector2 at, bool down) {
        Input::InjectMousePosition(at);
        Input::InjectMouseButton(0, down);
        Step();
    }

    AppController* app = nullptr;
    UIBuildingSettings* panel = nullptr;
};

// The user opens the panel and drags the wall height to its top: the room's walls and the
// building's shell are built again at the new height.
TEST_F(BuildingSettingsLiveTest, DraggingTheWallHeightSliderRebuildsTheWallsAtTheNewHeight) {
    PlaceRoom();
    ASSERT_NEAR(RoomWallsTop(), 3.0f, 1e-3f);
    // The shell may end higher than the room walls. If it stands at 3.2 above walls of 3, the 0.2
    // is expected again on top of the new height.
    const float shellAboveWalls = ShellTop() - 3.0f;

    const Vector2 settings = GameObject::Find("SettingsButton")
                                 ->GetComponent<engine::ui::RectTransform>()
                                 ->ScreenRect()
                                 .center();
    PressAt(settings, true);
    PressAt(settings, false);
    // The slider's position is read only after the panel has had time to open.
    Step(60);
    ASSERT_TRUE(panel->isOpen);
    engine::ui::Slider* slider = panel->wallsHeightSlider.get();
    const engine::ui::Rect track = slider->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const Vector2 handle = slider->handleRect->ScreenRect().center();
    PressAt(handle, true);
    // Moves in steps of 20 pixels to beyond the track's end, so the slider has to stop at its
    // maximum. With the handle at 100 and the track ending at 300, the moves run from 100 to 320
    // and the release is at 340.
    for (float x = handle.x; x < track.xMax() + 40.0f; x += 20.0f) PressAt({x, handle.y}, true);
    PressAt({track.xMax() + 40.0f, handle.y}, false);
    EXPECT_FLOAT_EQ(app->wallsHeight, 6.0f);

    // Leaves frames for the rebuild, which need not happen in the frame of the release.
    Step(20);
    EXPECT_NEAR(RoomWallsTop(), 6.0f, 1e-3f);
    EXPECT_NEAR(ShellTop(), 6.0f + shellAboveWalls, 1e-3f);
}

}  // namespace
