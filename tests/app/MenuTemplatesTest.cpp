/*
 * Checks the plan menu by the labels a user sees and by the data its entries give back. One test
 * follows which controls can be found as a door gets glass and as draw mode ends. The other two
 * send the shipped sample floors through the menu, first item by item with SetData and GetData on
 * a fresh entry, then as a whole floor through the serializer. The samples are listed from the
 * embedded resources, so a plan added there is picked up without a change here.
 */
#include <gtest/gtest.h>

#include "app/Replay.h"
#include "data/FloorMapJson.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Slider.h"
#include "ui/menus/MenuTestScene.h"

using namespace menutest;

namespace {

class MenuTemplatesTest : public MenuScene {
  protected:
    // Every space of every floor of the shipped samples.
    static std::vector<FloorMapLevel> SampleFloors() {
        // Floors are copied out because the parsed plan ends with its loop turn. Texts that do not
        // load and plans without floors add nothing, so the list can be empty.
        std::vector<FloorMapLevel> out;
        for (const std::string& name : engine::Resources::List("EmbeddedFloorMaps")) {
            auto text = engine::Resources::LoadText("EmbeddedFloorMaps/" + name);
            if (!text) continue;
            auto plan = Corvane::Designer::DataModel::DeserializeFloorMapJsonFile(*text);
            if (plan.floors)
                for (const FloorMapLevel& f : *plan.floors) out.push_back(f);
        }
        return out;
    }
};

TEST_F(MenuTemplatesTest, TheMenuShowsItsButtonsByTheirLabels) {
    UIBaseItem* door = Create("Door");
    // ASSERT_NE returns from the lambda alone, so after a missing label the loop still goes on to
    // the remaining ones.
    auto expectButton = [](const char* label) {
        GameObject* found = Tovrin::FindControlByLabel(label);
        ASSERT_NE(found, nullptr) << label;
        EXPECT_NE(found->GetComponent<engine::ui::Button>(), nullptr) << label;
    };
    for (const char* label : {"Room", "Outside", "Door", "Window", "Opening", "Done", "Drawing",
                              "Hide", "Isolate", "Copy", "Flip H", "Flip V", "Delete", "Rename"})
        expectButton(label);
    // The draw chip tells its state.
    EXPECT_EQ(Tovrin::FindControlByLabel("Draw"), nullptr);
    // A door's glass settings show once it has glass.
    EXPECT_FALSE(door->windowFrameSizeInput->gameObject()->activeInHierarchy());
    door->SetHasWindow(true);
    EXPECT_TRUE(door->windowFrameSizeInput->gameObject()->activeInHierarchy());

    // Out of draw mode the entry folds to its name and first buttons.
    Tovrin::FindControlByLabel("Done")->GetComponent<engine::ui::Button>()->Press();
    Step();
    expectButton("Draw");
    // Folded controls are hidden, and the label search must not find hidden ones.
    EXPECT_EQ(Tovrin::FindControlByLabel("Copy"), nullptr);
    EXPECT_FALSE(door->widthInput->gameObject()->activeInHierarchy());
}

TEST_F(MenuTemplatesTest, EveryShippedPlanGoesThroughItsEntriesUnchanged) {
    const std::vector<FloorMapLevel> floors = SampleFloors();
    ASSERT_FALSE(floors.empty());
    // Counted so that the test cannot pass by skipping everything: floors without spaces are
    // passed over, and more than 20 items must remain.
    int items = 0;
    for (const FloorMapLevel& floor : floors) {
        if (!floor.spaces) continue;
        for (const FloorMapItem& stored : *floor.spaces) {
            const FloorMapItemType type = stored.GetItemType(nullptr);
            SCOPED_TRACE(stored.name.value_or("") + " " + stored.type.value_or(""));
            // The entry is new for each item; a reused one could hide a lost field behind the
            // value of the item before.
            UIBaseItem* e =
                engine::Instantiate(Tovrin::MenuEntryTemplate(type), canvas->transform())
                    ->GetComponent<UIBaseItem>();
            e->SetData(stored);
            // No frame runs between SetData and GetData, so the values must be in place as soon as
            // SetData returns.
            const FloorMapItem back = e->GetData();
            EXPECT_EQ(back.type, stored.type);
            EXPECT_EQ(back.name, stored.name);
            EXPECT_FLOAT_EQ(back.width, stored.width);
            EXPECT_FLOAT_EQ(back.height, stored.height);
            EXPECT_FLOAT_EQ(back.ypos, stored.ypos);
            EXPECT_EQ(back.hasWindow, stored.hasWindow);
            EXPECT_EQ(back.isOpen, stored.isOpen);
            EXPECT_FLOAT_EQ(back.windowFrameSize, stored.windowFrameSize);
            EXPECT_FLOAT_EQ(back.windowSizeH, stored.windowSizeH);
            EXPECT_FLOAT_EQ(back.windowSizeV, stored.windowSizeV);
            EXPECT_EQ(back.windowSubDivH, stored.windowSubDivH);
            EXPECT_EQ(back.windowSubDivV, stored.windowSubDivV);
            engine::Destroy(e->gameObject());
            ++items;
        }
    }
    EXPECT_GT(items, 20);
}

TEST_F(MenuTemplatesTest, AShownSampleFloorKeepsEveryPointWhenSavedAgain) {
    const FloorMapLevel floor = SampleFloors().front();
    serializer->DeserializeFloorMapUI(floor);
    // Thirty frames pass between showing and reading back, so points that drift from frame to
    // frame would show up in the comparison.
    Step(30);
    const auto saved = menu->GetItemsData();
    // The sizes must match before the loop starts, because the same index is used on both lists;
    // the point lists below are guarded in the same way.
    ASSERT_EQ(saved.size(), floor.spaces->size());
    for (size_t i = 0; i < saved.size(); ++i) {
        const FloorMapItem& stored = (*floor.spaces)[i];
        SCOPED_TRACE(stored.name.value_or(""));
        EXPECT_EQ(saved[i].name, stored.name);
        ASSERT_EQ(saved[i].normalizedPositions->size(), stored.normalizedPositions->size());
        for (size_t k = 0; k < stored.normalizedPositions->size(); ++k)
            ExpectNear((*saved[i].normalizedPositions)[k], (*stored.normalizedPositions)[k], 1e-3f);
    }
    // Showing a stored floor must not leave the app in a drawing or editing state.
    EXPECT_EQ(app->State(), States::Idle);
}

}  // namespace
