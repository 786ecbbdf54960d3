/*
 * Runs the wall texture picker in a small live scene. The fixture builds an app, a radio group, a
 * material it shares with the manager, four bundles and a button factory, then lets the engine run
 * a frame before the test body starts. The tests press buttons or call SetTexture and read the
 * outcome in three places that must agree: the app's selectedTexture, the textures on the shared
 * material and the on state of the buttons. The last test stands apart from the fixture and checks
 * which renderers receive a picked material.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "building/ChangeWallTexture.h"
#include "building/MatiralManager.h"
#include "building/TextureSelection.h"
#include "core/AppController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "ui/menus/ToggleGp.h"
#include "ui/menus/UIButton.h"

using namespace Corvane::Designer;
using engine::GameObject;
using engine::Texture2D;
using Tovrin::UIButton;

namespace {

// Makes a new texture on each call, so two pictures of the same colour still differ by pointer.
// The checks on the material compare pointers, which is why the three black pictures of bundle 0
// are no problem.
std::shared_ptr<Texture2D> Picture(engine::Color c) {
    auto t = std::make_shared<Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) t->SetPixel(x, y, c);
    return t;
}

// A picker of four bundles under a radio group, each button a swatch first child and the
// ChangeWallTexture hook, as the settings panel makes them.
class MatiralManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        app = GameObject::Create("App")->AddComponent<AppController>();
        GameObject* container = GameObject::Create("Container");
        container->AddComponent<Tovrin::ToggleGp>();
        material = std::make_shared<engine::Material>("Walls");
        manager =
            GameObject::Create("Manager")->AddComponent<MatiralManager>([&](MatiralManager& m) {
                m.textureMati = material;
                // Each picture varies another colour channel: bundle 3 gets red 0.3, blue 0.6 and
                // green 0.75. The swatch check reads green, so a button showing the wrong picture
                // of its bundle is noticed.
                for (int i = 0; i < 4; ++i)
                    m.textureBundles.push_back({"Set" + std::to_string(i),
                                                Picture(engine::Color(0.1f * i, 0, 0, 1)),
                                                Picture(engine::Color(0, 0, 0.2f * i, 1)),
                                                Picture(engine::Color(0, 0.25f * i, 0, 1)),
                                                {}});
                m.TextureButton = {"TextureButton", [](engine::Transform* parent) {
                                       GameObject* go = GameObject::Create("TextureButton", parent);
                                       // Must stay the first child made, because the icon check
                                       // finds the swatch through GetChild(0).
                                       GameObject::Create("Swatch", go->transform())
                                           ->AddComponent<engine::ui::Image>();
                                       go->AddComponent<UIButton>();
                                       go->AddComponent<ChangeWallTexture>();
                                       return go;
                                   }};
                m.Container = container->transform();
            });
        engine::Application::Step(1.0f / 60.0f);
    }
    void TearDown() override { engine::Application::Reset(); }

    // Lists the on states in bundle order. A bundle without a button counts as off, so a missing
    // button gives a readable mismatch instead of a null access.
    std::vector<bool> On() const {
        std::vector<bool> on;
        for (const auto& b : manager->textureBundles)
            on.push_back(b.button && b.button->currentStatus);
        return on;
    }

    AppController* app = nullptr;
    MatiralManager* manager = nullptr;
    // The manager's textureMati is set from this pointer, so a texture change made by the manager
    // can be read here.
    std::shared_ptr<engine::Material> material;
};

}  // namespace

TEST_F(MatiralManagerTest, MakesOneButtonPerBundleInOrderWithItsIconAndTheSetInForceOn) {
    EXPECT_EQ(MatiralManager::instance.get(), manager);
    const auto buttons = manager->Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(buttons[i]);
        EXPECT_EQ(buttons[i]->transform()->GetSiblingIndex(), i);
        auto* swatch =
            buttons[i]->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>();
        // One byte step is allowed: 0.25 * 255 = 63.75 has to land on a whole byte, which moves it
        // by less than 1/255.
        EXPECT_NEAR(swatch->color.g, 0.25f * i, 1.0f / 255.0f);  // stored as bytes
    }
    // Nothing has been pressed yet, so this is the state the picker starts in: set 0 is on and
    // already on the material.
    EXPECT_EQ(On(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(material->GetTexture("_BaseMap"), manager->textureBundles[0].albido);

    // A second manager leaves the first in place.
    GameObject::Create("Other")->AddComponent<MatiralManager>();
    EXPECT_EQ(MatiralManager::instance.get(), manager);
}

TEST_F(MatiralManagerTest, PressingAButtonPicksItsBundleForEveryUserOfTheMaterial) {
    manager->Buttons()[3]->ButtonClicked();
    EXPECT_EQ(app->selectedTexture, 3);
    EXPECT_EQ(material->GetTexture("_BaseMap"), manager->textureBundles[3].albido);
    EXPECT_EQ(material->GetTexture("_BumpMap"), manager->textureBundles[3].normalMap);
    EXPECT_EQ(On(), (std::vector<bool>{false, false, false, true}));

    // The second press starts from set 3, so it also shows that the button that was on goes off.
    manager->Buttons()[1]->ButtonClicked();
    EXPECT_EQ(app->selectedTexture, 1);
    EXPECT_EQ(material->GetTexture("_BaseMap"), manager->textureBundles[1].albido);
    EXPECT_EQ(On(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(MatiralManagerTest, AnIndexThatNamesNoBundleChangesNothing) {
    // Starting from 2 rather than 0 makes both a fall back to the first set and a clamp to the
    // last one visible as a change.
    manager->SetTexture(2);
    // With four bundles the valid range is 0 to 3: -1 lies just below it, 4 just past it and 99
    // far outside.
    for (int i : {-1, 4, 99}) {
        SCOPED_TRACE(i);
        manager->SetTexture(i);
        EXPECT_EQ(app->selectedTexture, 2);
        EXPECT_EQ(material->GetTexture("_BaseMap"), manager->textureBundles[2].albido);
    }
}

// A plain TEST has no fixture, so it resets the engine itself, before to start with an empty scene
// and after to leave none of its objects behind.
TEST(TextureSelectionTest, PutsTheMaterialOnEveryWallOnly) {
    engine::Application::Reset();
    auto renderer = [](const std::string& tag) {
        GameObject* go = GameObject::Create(tag);
        go->tag = tag;
        return go->AddComponent<engine::MeshRenderer>();
    };
    auto* wall1 = renderer("Wall");
    auto* wall2 = renderer("Wall");
    auto* floor = renderer("Floor");
    auto material = std::make_shared<engine::Material>("Picked");
    GameObject::Create("Selection")->AddComponent<TextureSelection>()->ChangeTexture(material);
    EXPECT_EQ(wall1->sharedMaterial(), material);
    EXPECT_EQ(wall2->sharedMaterial(), material);
    EXPECT_NE(floor->sharedMaterial(), material);
    engine::Application::Reset();
}
