#include <gtest/gtest.h>

#include <vector>

#include "core/GameEditorEvents.h"
#include "engine/core/Application.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "ui/menus/MyManager.h"
#include "ui/menus/UIButton.h"
#include "view/ViewManager.h"

using Corvane::Designer::ViewManager;
using Corvane::Events::GameEditorEvents;
using Action = GameEditorEvents::Action;

namespace {

// The view manager with the editor manager, an outline, the wall button, the walker and the
// editor's interface.
class ViewManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        GameEditorEvents::ClearAll();
        engine::GameObject::Create("MyManager")->AddComponent<Tovrin::MyManager>();
        shown = engine::GameObject::Create("Outline")->AddComponent<engine::LineRenderer>();
        engine::GameObject* wallGo = engine::GameObject::Create("WallButton");
        wallGo->AddComponent<engine::ui::Button>();
        fps = engine::GameObject::Create("Walker");
        fps->SetActive(false);
        canvas = engine::GameObject::Create("Canvas");
        views = engine::GameObject::Create("Views")->AddComponent<ViewManager>([&](ViewManager& v) {
            v.wall = wallGo->AddComponent<Tovrin::UIButton>();
            v.fpsObject = fps;
            v.CurrentCanvas = canvas;
            v.allMaterials = {material, nullptr};
        });
        GameEditorEvents::OnRequestButtonAction.Add([this](Action a, bool on) {
            if (a == Action::ShowExteriorWalls) walls.push_back(on);
        });
    }
    void TearDown() override {
        engine::Application::Reset();
        GameEditorEvents::ClearAll();
    }
    bool WallInteractable() const { return views->wall->button->interactable; }

    ViewManager* views = nullptr;
    engine::LineRenderer* shown = nullptr;
    engine::GameObject* fps = nullptr;
    engine::GameObject* canvas = nullptr;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Wall");
    std::vector<bool> walls;
};

}  // namespace

TEST_F(ViewManagerTest, TheFirstOneIsTheInstance) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<ViewManager>();
    EXPECT_EQ(ViewManager::instance.get(), views);
    engine::DestroyImmediate(views->gameObject());
    EXPECT_FALSE(ViewManager::instance);
    EXPECT_NE(second, nullptr);
}

// Showing the exterior walls hides every polyline and taking them away brings the lines back;
// the wall button is usable exactly while the walls are shown.
TEST_F(ViewManagerTest, WallsAndLinesSwapAndTheWallButtonFollows) {
    views->EnableWall();
    EXPECT_FALSE(shown->enabled());
    EXPECT_TRUE(WallInteractable());
    views->DisableWall();
    EXPECT_TRUE(shown->enabled());
    EXPECT_FALSE(WallInteractable());
    EXPECT_EQ(walls, (std::vector<bool>{true, false}));

    struct Step {
        const char* name;
        void (ViewManager::*op)();
        bool wallsShown;
    };
    const Step steps[] = {
        {"fly-over on", &ViewManager::FLYOVERVIEW_ON, true},
        {"fly-over off", &ViewManager::FLYOVERVIEW_OFF, false},
        {"presentation on", &ViewManager::PRESENTATION_ON, true},
        {"blueprint", &ViewManager::BLUEPRINTVIEW, false},
    };
    for (const Step& s : steps) {
        walls.clear();
        (views->*s.op)();
        EXPECT_EQ(walls, std::vector<bool>{s.wallsShown}) << s.name;
        EXPECT_EQ(shown->enabled(), !s.wallsShown) << s.name;
        EXPECT_EQ(WallInteractable(), s.wallsShown) << s.name;
    }
}

TEST_F(ViewManagerTest, TheThreeDViewsBringTheWalkerAndTheFirstPersonOneWhitensMaterials) {
    material->color = engine::Color(0.3f, 0.4f, 0.5f, 0.2f);
    views->On3DView();
    EXPECT_TRUE(fps->activeSelf());
    EXPECT_FALSE(canvas->activeSelf()) << "the editor's interface is hidden";
    EXPECT_FALSE(shown->enabled());

    views->Disable3dView();
    EXPECT_FALSE(fps->activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(shown->enabled());

    views->fpsView();
    EXPECT_TRUE(fps->activeSelf());
    EXPECT_EQ(material->color, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(walls.back(), false) << "the walker sees the rooms' own walls";
}
