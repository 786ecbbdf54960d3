/*
 * These tests cover the list of floors: adding, moving, copying, deleting, editing and previewing
 * them, and keeping the project in step with the rows. The full scene joins this menu to the item
 * menu, the serializer and the preview reader, and is mostly driven by pressing buttons whose
 * names contain the floor's current name. A smaller fixture runs the menu with bare rows. Two
 * orders run through the file: Entries and RowNames list the top floor first, while GetItemsData
 * and the saved project start at the ground. Floor names follow the position, whereas unique ids
 * stay with the floor.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "ui/menus/FloorsMenuTestScene.h"
#include "ui/menus/UIFloorsMenu.h"

namespace floorstest {
namespace {

using Events = Corvane::Events::GameEditorEvents;

class UIFloorsMenuTest : public FloorsMenuScene {};

// The menu alone, without a template: bare entries that keep the floor order for the serializer.
class BareFloorsMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        // The events are static and outlast a single test. They are cleared before the menu
        // exists, because clearing them afterwards would also remove the menu's own subscription.
        Events::ClearAll();
        menu = GameObject::Create("FloorsMenu")->AddComponent<UIFloorsMenu>();
        engine::Application::Step(0.02f);
    }
    void TearDown() override {
        engine::Application::Reset();
        Events::ClearAll();
    }
    // Only the id is set; the rows in these tests are told apart by nothing else.
    static FloorMapLevel Floor(const char* id) {
        FloorMapLevel level;
        level.uniqueId = id;
        return level;
    }
    UIFloorsMenu* menu = nullptr;
};

TEST_F(BareFloorsMenuTest, NewRowsGoOnTopAndFloorIdsComeGroundFirst) {
    EXPECT_EQ(UIFloorsMenu::instance.get(), menu);
    EXPECT_TRUE(menu->GetItemsData().empty());
    // Each new row goes on top, so the rows read second, first, ground from top to bottom.
    // GetItemsData reads them the other way round and gives the order in which they were added.
    for (const char* id : {"ground", "first", "second"}) menu->CreateNewUIItem(Floor(id));
    EXPECT_EQ(menu->Entries().front()->floorUniqueId, "second");
    EXPECT_EQ(menu->GetItemsData(), (std::vector<std::string>{"ground", "first", "second"}));
    EXPECT_EQ(menu->GetFloorIndexFromUniqueId("first"), 1);
    // An unknown id gives 0, the same as the ground floor, so a caller cannot tell the two apart
    // by the result.
    EXPECT_EQ(menu->GetFloorIndexFromUniqueId("unknown"), 0);
}

TEST_F(BareFloorsMenuTest, OnlyAClearOfTheFloorsListDropsTheRows) {
    menu->CreateNewUIItem(Floor("ground"));
    // The first argument stands for the floors list. With it false the row stays although both
    // other arguments are true; the next call sets it alone and the row goes.
    Events::OnRequestClearAll.Invoke(false, true, true);
    EXPECT_EQ(menu->GetItemsData(), std::vector<std::string>{"ground"});
    Events::OnRequestClearAll.Invoke(true, false, false);
    EXPECT_TRUE(menu->GetItemsData().empty()) << "the rows leave the list at once";

    // The destruction is followed by a frame before the checks. After it the static instance must
    // read as empty and the clear event must have no subscriber, or a later clear would call into
    // a menu that is gone.
    engine::Destroy(menu->gameObject());
    engine::Application::Step(0.02f);
    EXPECT_FALSE(UIFloorsMenu::instance);
    EXPECT_FALSE(Events::OnRequestClearAll.HasSubscribers());
}

TEST(UIFloorItemNameTest, FloorsAreNamedAfterTheirPlaceWithEnglishOrdinals) {
    const struct {
        int n;
        const char* name;
    } cases[] = {{1, "Ground Floor"}, {2, "2nd Floor"},     {3, "3rd Floor"},    {4, "4th Floor"},
                 {11, "11th Floor"},  {12, "12th Floor"},   {13, "13th Floor"},  {21, "21st Floor"},
                 {22, "22nd Floor"},  {101, "101st Floor"}, {111, "111th Floor"}};
    // The number is the position counted from 1, and 1 has a name of its own. The suffix follows
    // the last digit, except when the last two digits are 11 to 13: 101 gives "101st" but 111
    // gives "111th".
    for (const auto& c : cases) EXPECT_EQ(UIFloorItem::FloorName(c.n), c.name) << c.n;
}

TEST_F(UIFloorsMenuTest, MovingAnEntryRenamesTheFloorsAndTheNextSaveKeepsTheNewOrder) {
    EXPECT_EQ(UIFloorsMenu::instance.get(), floors);
    FloorsUpTo(3);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"3rd Floor", "2nd Floor", "Ground Floor"}));
    // Ground first: before[0] is the ground floor's id and before[2] that of the 3rd floor.
    const std::vector<std::string> before = floors->GetItemsData();

    Press("Up Ground Floor");
    // The names belong to the places, so the rows read the same after the move. Only the ids show
    // it: the first two change places, giving before[1], before[0], before[2].
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"3rd Floor", "2nd Floor", "Ground Floor"}));
    EXPECT_EQ(floors->GetItemsData(), (std::vector<std::string>{before[1], before[0], before[2]}));
    EXPECT_EQ(IdOf("2nd Floor"), before[0]) << "the former ground floor is now the 2nd";
    EXPECT_NE(Find("Delete 2nd Floor"), nullptr) << "the buttons follow their floor's name";

    // The ends stay where they are.
    Press("Up 3rd Floor");
    Press("Down Ground Floor");
    EXPECT_EQ(floors->GetItemsData(), (std::vector<std::string>{before[1], before[0], before[2]}));

    // Saving has to take the floor order from the rows, so the first floor written is the one that
    // has just become the ground floor.
    serializer->SerializeScene();
    EXPECT_EQ(*(*serializer->currentFloorMapFile.floors)[0].uniqueId, before[1]);
    EXPECT_EQ(*(*serializer->currentFloorMapFile.floors)[1].uniqueId, before[0]);
}

TEST_F(UIFloorsMenuTest, FloorRequestsOutsideEditingAreRefusedWithThePreviewAlert) {
    FloorsUpTo(2);
    const std::vector<std::string> ids = floors->GetItemsData();
    for (States state : {States::Draw, States::PreviewBuilding}) {
        SCOPED_TRACE(static_cast<int>(state));
        // The state is set directly, so nothing is really being drawn or previewed; the refusal
        // depends on the state value alone, and both states bring the same message.
        app->SetState(state);
        UIFloorItem* top = floors->Entries().front();
        for (const char* button : {"Down 2nd Floor", "Up Ground Floor", "Copy Ground Floor"}) {
            Press(button);
            ASSERT_NE(Alert("ExitPreview"), nullptr) << button;
            EXPECT_EQ(Alert("ExitPreview")->ContentText(), "You must first exit the preview mode");
            EXPECT_FALSE(Alert("ExitPreview")->CancelShown());
            AlertPopup::ClosePopup("ExitPreview");
            // A closed popup stays for a moment while it fades. Waiting a second removes it, so
            // the next check cannot mistake the old alert for a new one.
            engine::Application::RunFor(1.0f);
        }
        // Called on the row rather than through its button, and refused in the same way. The list
        // of ids and the number of stored floors must both be unchanged.
        top->Delete();
        EXPECT_NE(Alert("ExitPreview"), nullptr);
        EXPECT_EQ(floors->GetItemsData(), ids);
        EXPECT_EQ(StoredFloors(), 2u);
        AlertPopup::ClosePopup("ExitPreview");
        engine::Application::RunFor(1.0f);
    }
}

TEST_F(UIFloorsMenuTest, DeletingAsksFirstAndTheShownFloorGivesWayToARemainingOne) {
    // Drawn on the ground floor, so that the item menu has one entry by which to tell whether the
    // shown floor was touched.
    DrawRoom(-3, 0);
    FloorsUpTo(3);
    const std::string ground = IdOf("Ground Floor"), third = IdOf("3rd Floor");
    // Adding floors leaves the ground floor current. The deletions below rely on this: first a
    // floor that is not shown goes, then the shown one.
    ASSERT_EQ(floors->currentFloorId, ground);

    // Another floor: asked first; Cancel keeps it, OK deletes it and the shown floor stays.
    Press("Delete 2nd Floor");
    AlertPopup* confirm = Alert("confirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->ContentText(), "Do you really want to delete this floor?");
    confirm->OnClickCancel();
    Step();
    EXPECT_EQ(floors->Entries().size(), 3u);
    // Lets the cancelled popup disappear before the same question is asked again.
    engine::Application::RunFor(1.0f);
    Press("Delete 2nd Floor");
    PressOk(Alert("confirm"));
    Step();
    // The 3rd floor keeps its id but moves down one place, so its row is now called "2nd Floor".
    EXPECT_EQ(floors->GetItemsData(), (std::vector<std::string>{ground, third}));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"2nd Floor", "Ground Floor"}));
    EXPECT_EQ(menu->Entries().size(), 1u) << "the shown floor's items stay";
    EXPECT_EQ(floors->currentFloorId, ground);
    engine::Application::RunFor(1.0f);

    // The shown floor: its items go and the remaining floor is shown for editing.
    Press("Delete Ground Floor");
    PressOk(Alert("confirm"));
    Step();
    EXPECT_EQ(floors->GetItemsData(), std::vector<std::string>{third});
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Ground Floor"});
    // With its lower neighbour gone, the former 3rd floor becomes the current one and takes the
    // name "Ground Floor". Nothing was drawn on it, so the item menu ends up empty.
    EXPECT_EQ(floors->currentFloorId, third);
    EXPECT_EQ(floors->subTitleTxt->text, "Ground Floor");
    EXPECT_TRUE(menu->Entries().empty());
    EXPECT_EQ(StoredFloors(), 1u);
    // Saving right after the deletion must write the remaining floor and not bring back the one
    // that was shown before.
    serializer->SerializeScene();
    EXPECT_EQ(*serializer->currentFloorMapFile.floors->front().uniqueId, third);
    engine::Application::RunFor(1.0f);

    // The last floor stays: the editor always has a floor to draw on.
    Press("Delete Ground Floor");
    // The question is still asked for the last floor. The refusal comes only after OK, as a second
    // alert, and both the list and the project keep the floor.
    PressOk(Alert("confirm"));
    Step();
    ASSERT_NE(Alert("lastFloor"), nullptr);
    EXPECT_EQ(Alert("lastFloor")->ContentText(), "A plan keeps at least one floor.");
    EXPECT_EQ(floors->GetItemsData(), std::vector<std::string>{third});
    EXPECT_EQ(StoredFloors(), 1u);
}

TEST_F(UIFloorsMenuTest, PreviewStepsThroughTheFloorsAndLeavingEditsTheFloorLastShown) {
    DrawRoom(-3, 0);
    FloorsUpTo(4);
    // Starting a preview saves the project first. When that save fails, the state stays Idle and
    // the reader receives no floors.
    saveSucceeds = false;
    Press("Preview");
    EXPECT_EQ(app->State(), States::Idle) << "a failed save starts no preview";
    EXPECT_TRUE(reader->floorsList.empty());

    saveSucceeds = true;
    grounds.clear();
    Press("Preview");
    EXPECT_EQ(app->State(), States::PreviewBuilding);
    EXPECT_TRUE(floors->previewUI->activeSelf());
    EXPECT_EQ(reader->floorsList.size(), 4u);
    EXPECT_EQ(grounds, std::vector<float>{0.0f}) << "the preview starts at the edited floor";

    // Five presses with four floors: the index goes 0, 1, 2, 3 and then stays at 3. The ground
    // height is the index times the wall height, so the last value is three wall heights.
    for (int i = 0; i < 5; ++i) Press("Floor up");
    EXPECT_EQ(floors->currentFloorIndex, 3);
    EXPECT_FLOAT_EQ(grounds.back(), 3.0f * app->wallsHeight);
    EXPECT_EQ(floors->subTitleTxt->text, "4th Floor");
    ASSERT_TRUE(floors->previewFloorTxt);
    EXPECT_EQ(floors->previewFloorTxt->text, "4th Floor") << "named beside the preview's buttons";
    // Back to index 2. This is the 3rd floor, and therefore the one opened for editing when the
    // preview ends.
    Press("Floor down");
    EXPECT_FLOAT_EQ(grounds.back(), 2.0f * app->wallsHeight);

    Press("Exit preview");
    EXPECT_EQ(app->State(), States::Idle);
    EXPECT_FALSE(floors->previewUI->activeSelf());
    EXPECT_EQ(floors->currentFloorId, IdOf("3rd Floor"));
    // Editing takes place at height 0 whichever floor is open, so the offset of two wall heights
    // from the preview must be undone.
    EXPECT_FLOAT_EQ(grounds.back(), 0.0f);
    EXPECT_TRUE(menu->Entries().empty()) << "the 3rd floor has no items";
    Step(90);
    EXPECT_FALSE(floors->bgButton->gameObject()->activeSelf())
        << "leaving from outside the closed panel leaves no background catching taps";

    // Below the ground it stops at the ground floor.
    Press("Preview");
    // This preview starts on the 3rd floor, at index 2. Two presses reach the ground and the other
    // three change nothing.
    for (int i = 0; i < 5; ++i) Press("Floor down");
    EXPECT_EQ(floors->currentFloorIndex, 0);
    // The same button ends a running preview. The ground floor was shown last, so it is the one
    // opened for editing.
    Press("Preview");
    EXPECT_EQ(app->State(), States::Idle);
    EXPECT_EQ(menu->Entries().size(), 1u) << "the ground floor's room is back";
}

// The browser opens another project while the preview shows this one: the project arrives for
// editing, on the ground, and the next "Preview" starts a preview of it.
TEST_F(UIFloorsMenuTest, AProjectOpenedDuringThePreviewOpensForEditing) {
    FloorsUpTo(2);
    Press("Preview");
    // Moves the preview off the ground floor, so that the resets of index and height checked below
    // are real changes.
    Press("Floor up");
    ASSERT_EQ(app->State(), States::PreviewBuilding);
    // Opening a project takes two calls in this order: everything is cleared, then the new project
    // is read into the scene.
    Events::OnRequestClearAll.Invoke(true, true, true);
    serializer->DeserializeToScene(serializer->SerializeEmpty(""));
    Step();
    EXPECT_EQ(app->State(), States::Idle);
    EXPECT_FALSE(floors->previewUI->activeSelf());
    EXPECT_FLOAT_EQ(grounds.back(), 0.0f);
    EXPECT_EQ(floors->currentFloorIndex, 0);
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Ground Floor"});
    Press("Preview");
    EXPECT_EQ(app->State(), States::PreviewBuilding);
    // One floor, not the two of the earlier project: the reader must have been given the new
    // project's list.
    EXPECT_EQ(reader->floorsList.size(), 1u);
}

TEST_F(UIFloorsMenuTest, WithoutFloorsTheFloorButtonsChangeNothing) {
    Events::OnRequestClearAll.Invoke(true, true, true);
    Step();
    ASSERT_TRUE(floors->Entries().empty());
    // Emptied after the clear-all, so any later entry could come only from the two calls below.
    grounds.clear();
    floors->OnClickFloorUp();
    floors->OnClickFloorDown();
    EXPECT_TRUE(grounds.empty());
    EXPECT_EQ(floors->currentFloorIndex, 0);
}

TEST_F(UIFloorsMenuTest, AFloorScreenshotRefreshesOnlyThatFloorsThumbnail) {
    FloorsUpTo(2);
    const std::string ground = IdOf("Ground Floor");
    fs::create_directories(dir / "Thumbnails");
    // A small but real picture is encoded, because the thumbnail file has to be readable as a PNG.
    engine::Texture2D picture(4, 4);
    const auto png = picture.EncodeToPNG();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the event announces it. Its name contains the floor's unique id, which ties the
    // picture to one row.
    std::ofstream(dir / "Thumbnails" / ("Floormap_" + ground + "_persp.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Looks a row up by its displayed name and returns its picture, or null if no row has that
    // name or the row has no picture yet.
    auto image = [this](const std::string& name) {
        for (UIFloorItem* e : floors->Entries())
            if (e->GetName() == name) return e->image2->texture;
        return std::shared_ptr<engine::Texture2D>();
    };
    ASSERT_FALSE(image("Ground Floor"));

    // Both events below carry this same name. Only the menu type differs, so that alone decides
    // whether the row loads the picture.
    const std::string name = "Floormap_" + ground + "_persp.png";
    Events::OnScreenShotSaved.Invoke(name, Events::MenuType::FloorMapMenu);
    EXPECT_FALSE(image("Ground Floor")) << "a project picture is not a floor's";
    Events::OnScreenShotSaved.Invoke(name, Events::MenuType::FloorsMenu);
    EXPECT_TRUE(image("Ground Floor"));
    EXPECT_FALSE(image("2nd Floor"));
}

// Adding a floor, drawing on it and going back to the ground floor keeps what was drawn on
// both: switching floors first brings the shown floor's edits into the project.
TEST_F(UIFloorsMenuTest, BothFloorsKeepTheirDrawingThroughASwitchAndASave) {
    DrawRoom(-3, 0);
    Press("Floors");
    Press("Add floor");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"2nd Floor", "Ground Floor"}));
    EXPECT_EQ(menu->Entries().size(), 1u) << "adding a floor does not switch to it";

    // The room on the ground floor has not been saved explicitly. The switch itself has to store
    // it before the item menu is emptied for the new floor.
    Press("Edit 2nd Floor");
    EXPECT_EQ(floors->subTitleTxt->text, "2nd Floor");
    Step();
    EXPECT_TRUE(menu->Entries().empty());
    // Two rooms here against one on the ground floor: the different counts show whether the floors
    // get mixed up.
    DrawRoom(0, 4);
    DrawRoom(-4, -1);
    ASSERT_EQ(menu->Entries().size(), 2u);

    Press("Edit Ground Floor");
    Step();
    ASSERT_EQ(menu->Entries().size(), 1u);
    // The room was taken off the scene and built again from the project, and must still have its
    // four corners.
    EXPECT_EQ(menu->Entries().front()->cpc->GetPointsWorldPositionList().size(), 4u);

    // The written JSON is parsed again, so the checks cover what a saved file would hold and not
    // just the objects in memory. The ground floor comes first with one space, the 2nd floor
    // follows with two.
    const Corvane::Designer::DataModel::FloorMapV2 saved =
        Corvane::Designer::DataModel::DeserializeFloorMapJsonFile(serializer->SerializeScene());
    ASSERT_EQ(saved.floors->size(), 2u);
    EXPECT_EQ((*saved.floors)[0].spaces->size(), 1u);
    EXPECT_EQ((*saved.floors)[1].spaces->size(), 2u);
    EXPECT_EQ((*saved.floors)[1].spaces->front().normalizedPositions->size(), 4u);
}

}  // namespace
}  // namespace floorstest
