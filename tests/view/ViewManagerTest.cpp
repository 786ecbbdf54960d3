/*
 * Drives the view manager through its view switches and checks what each one does to the walls,
 * the drawn lines, the wall button, the walker, the canvas and the materials. The fixture builds
 * the scene objects the manager works on and records every request to show or hide exterior walls,
 * in order, in a list. Tests call the manager directly and then compare that list with the state
 * of the objects. The presentation test also steps the application, because its fading components
 * do their work during frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameEditorEvents.h"
#include "core/Tags.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "ui/menus/MyManager.h"
#include "ui/menus/UIButton.h"
#include "view/MaterialAlphaFade.h"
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
        // Editor events are static, so listeners from an earlier test would still be called unless
        // they are cleared.
        GameEditorEvents::ClearAll();
        engine::GameObject::Create("MyManager")->AddComponent<Tovrin::MyManager>();
        shown = engine::GameObject::Create("Outline")->AddComponent<engine::LineRenderer>();
        engine::GameObject* wallGo = engine::GameObject::Create("WallButton");
        wallGo->AddComponent<engine::ui::Button>();
        fps = engine::GameObject::Create("Walker");
        // The walker starts switched off, so finding it active later proves that a view switched
        // it on.
        fps->SetActive(false);
        canvas = engine::GameObject::Create("Canvas");
        views = engine::GameObject::Create("Views")->AddComponent<ViewManager>([&](ViewManager& v) {
            v.wall = wallGo->AddComponent<Tovrin::UIButton>();
            v.fpsObject = fps;
            v.CurrentCanvas = canvas;
            // The null entry makes fpsView, which whitens the materials, cope with an empty slot
            // in the list.
            v.allMaterials = {material, nullptr};
        });
        // Only wall requests are recorded; other button actions pass through this listener without
        // a trace.
        GameEditorEvents::OnRequestButtonAction.Add([this](Action a, bool on) {
            if (a == Action::ShowExteriorWalls) walls.push_back(on);
        });
    }
    void TearDown() override {
        engine::Application::Reset();
        // The listener added in SetUp captures this fixture, so it must be gone before the fixture
        // is destroyed.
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
    // Created while the first manager is alive, so it must not replace the instance.
    auto* second = engine::GameObject::Create("Second")->AddComponent<ViewManager>();
    EXPECT_EQ(ViewManager::instance.get(), views);
    engine::DestroyImmediate(views->gameObject());
    // The instance becomes empty when its owner goes; the second manager does not move up into its
    // place.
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
        void (*op)(ViewManager&);
        bool wallsShown;
    };
    // The steps run one after another on the same manager, and the walls alternate between shown
    // and hidden. Since the walls are hidden just before, each step has to change the state and
    // cannot pass by leaving it alone.
    const Step steps[] = {
        {"fly-over on", [](ViewManager& v) { v.FLYOVERVIEW_ON(); }, true},
        {"fly-over off", [](ViewManager& v) { v.FLYOVERVIEW_OFF(); }, false},
        {"presentation on", [](ViewManager& v) { v.PRESENTATION_ON(); }, true},
        {"blueprint", [](ViewManager& v) { v.BLUEPRINTVIEW(); }, false},
    };
    for (const Step& s : steps) {
        walls.clear();
        s.op(*views);
        // Comparing the whole list, cleared before each step, also proves that a step sends
        // exactly one request and not a repeated or contradictory pair.
        EXPECT_EQ(walls, std::vector<bool>{s.wallsShown}) << s.name;
        EXPECT_EQ(shown->enabled(), !s.wallsShown) << s.name;
        EXPECT_EQ(WallInteractable(), s.wallsShown) << s.name;
    }
}

TEST_F(ViewManagerTest, TheThreeDViewsBringTheWalkerAndTheFirstPersonOneWhitensMaterials) {
    // An alpha of 0.2 is included so that the later check for plain white covers opacity as well
    // as tint.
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
    // Only the last request counts here, as the earlier view switches have left theirs in the list
    // too.
    EXPECT_EQ(walls.back(), false) << "the walker sees the rooms' own walls";
}

// Two exterior walls sharing a material and a roof: each presentation adds one fading component
// per object, with its kind's material; leaving removes them all and leaves both opaque.
TEST_F(ViewManagerTest, ThePresentationFadesExteriorWallsAndRoofUntilItEnds) {
    auto wallLook = std::make_shared<engine::Material>("Brick");
    auto roofLook = std::make_shared<engine::Material>("Tiles");
    std::vector<engine::GameObject*> parts;
    // The first element names std::pair so that the braced ones after it take the same type. Each
    // tag is held by pointer and read when the part is made.
    for (auto [tag, look] : {std::pair(&Corvane::Designer::Tags::ExteriorWall, wallLook),
                             {&Corvane::Designer::Tags::ExteriorWall, wallLook},
                             {&Corvane::Designer::Tags::Roof, roofLook}}) {
        engine::GameObject* go = engine::GameObject::Create("Part");
        go->tag = *tag;
        // Both walls hold the same material object, so two objects' fades write to one colour.
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(look);
        parts.push_back(go);
    }
    // The camera is at the origin, as the parts are: nearer than the fade's distance.
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // Two calls without an end between them must add up: three parts with two fades each give the
    // six entries expected below.
    views->PRESENTATION_ON();
    views->PRESENTATION_ON();
    engine::Application::Step(1.0f / 60.0f);
    for (engine::GameObject* go : parts) {
        auto fades = go->GetComponents<MaterialAlphaFade>();
        ASSERT_EQ(fades.size(), 2u);
        EXPECT_EQ(fades[0]->material, go->GetComponent<engine::MeshRenderer>()->sharedMaterial());
    }
    EXPECT_EQ(views->materialAlphaFades.size(), 6u);
    // One frame is enough to reach zero alpha, because the camera stands at the same point as the
    // parts.
    EXPECT_EQ(wallLook->color.a, 0.0f);
    EXPECT_EQ(roofLook->color.a, 0.0f);

    // A single call has to undo both presentations, removing all six components and emptying the
    // list.
    views->PRESENTATION_OFF();
    engine::Application::Step(1.0f / 60.0f);
    for (engine::GameObject* go : parts)
        EXPECT_TRUE(go->GetComponents<MaterialAlphaFade>().empty());
    EXPECT_TRUE(views->materialAlphaFades.empty());
    // The alpha was 0 before, so leaving must write full opacity back and not merely stop the
    // fading.
    EXPECT_EQ(wallLook->color.a, 1.0f);
    EXPECT_EQ(roofLook->color.a, 1.0f);
}
