/*
 * Checks the demo control that lists the stored projects in a dropdown and builds the chosen one.
 * The fixture writes the project files before the component is created, then runs a frame so that
 * the list can be filled. OnClickLoad makes a holder from the prefab, loads the selected project
 * into it, places and turns it, and asks the camera to focus on it. The tests read the returned
 * building and the focus request caught by the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/FloorsTemplates.h"
#include "data/FloorMapReader.h"
#include "data/SerializerTestScene.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "support/PlanTexts.h"
#include "ui/projects/DemoFloorMapPlayMode.h"
#include "ui/projects/FloorMapLoadByName.h"

namespace serializertest {
namespace {

class DemoFloorMapPlayModeTest : public SerializerScene {
  protected:
    void SetUp() override {
        SerializerScene::SetUp();
        fs::create_directories(dir / "FloorMaps");
        const std::string room = plan_texts::Floor(plan_texts::Rect("Room", 0, 0, 4, 3));
        // Both projects hold the same single floor, so a build has one storey whichever of them
        // comes first in the list.
        for (const char* name : {"Cabin", "Loft"})
            std::ofstream(dir / "FloorMaps" / (std::string(name) + ".json"))
                << plan_texts::Plan({room});
        // A file that is not a .json must stay out of the list: the options are the placeholder
        // plus two projects, three in all.
        std::ofstream(dir / "FloorMaps" / "notes.txt") << "not a project";

        GameObject* root = engine::ui::CreateUIObject("Demo");
        list = engine::ui::CreateUIObject("List", root->transform())
                   ->AddComponent<engine::ui::Dropdown>();
        // This placeholder sits at index 0, so projects start at index 1 and a load without a
        // choice returns null.
        list->AddOptions(std::vector<std::string>{"Choose a project"});
        engine::ui::CreateUIObject("Load", root->transform())->AddComponent<engine::ui::Button>();
        demo = root->AddComponent<DemoFloorMapPlayMode>([](DemoFloorMapPlayMode& d) {
            d.prefab = {"Holder", [](engine::Transform* parent) {
                            GameObject* go = Tovrin::CreateFinalBuilding(parent)->gameObject();
                            go->AddComponent<FloorMapLoadByName>();
                            return go;
                        }};
        });
        engine::CameraControllerRequests::OnFocusObject.Add(
            [this](GameObject* go, bool vertical) {
                focused = go;
                focusedWithOffset = vertical;
            },
            demo);
        Step();
    }
    std::vector<std::string> Options() const {
        std::vector<std::string> out;
        for (const auto& o : list->options) out.push_back(o.text);
        return out;
    }

    engine::ui::Dropdown* list = nullptr;
    DemoFloorMapPlayMode* demo = nullptr;
    GameObject* focused = nullptr;
    bool focusedWithOffset = false;
};

TEST_F(DemoFloorMapPlayModeTest, TheListOffersEveryProjectAfterItsPlaceholderWhichBuildsNothing) {
    std::vector<std::string> options = Options();
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0], "Choose a project");
    // Directory order is not fixed, so the projects are sorted before comparing, while the
    // placeholder is left out of the sort to prove it stays first.
    std::sort(options.begin() + 1, options.end());
    EXPECT_EQ(options, (std::vector<std::string>{"Choose a project", "Cabin", "Loft"}));
    EXPECT_EQ(demo->OnClickLoad(), nullptr);
    EXPECT_EQ(focused, nullptr);
}

TEST_F(DemoFloorMapPlayModeTest, AChosenProjectIsBuiltTurnedOnAWholeDegreeAndPlacedNearTheCentre) {
    list->SetValue(1);
    // Twenty loads sample the position and the turn, which are checked against a range and a
    // whole-number rule, not against fixed values.
    for (int i = 0; i < 20; ++i) {
        GameObject* building = demo->OnClickLoad();
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->GetComponent<FloorMapReader>()->floorsList.size(), 1u);
        const engine::Vector3 p = building->transform()->position();
        for (float v : {p.x, p.z}) {
            EXPECT_EQ(v, std::round(v));
            EXPECT_GE(v, -20.0f);
            EXPECT_LE(v, 19.0f);
        }
        EXPECT_EQ(p.y, 0.0f);
        // Turning the forward axis shows the heading: a pitch would give it a height, and atan2(x,
        // z) reads the angle, so (1, 0, 0) is 90 degrees. The small tolerances allow for float
        // rounding in the rotation.
        const engine::Vector3 forward =
            building->transform()->rotation() * engine::Vector3(0, 0, 1);
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "turned about the vertical axis only";
        const float degrees = std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
        EXPECT_NEAR(degrees, std::round(degrees), 1e-2f);
        EXPECT_EQ(focused, building);
        EXPECT_TRUE(focusedWithOffset);
    }
}

}  // namespace
}  // namespace serializertest
