/*
 * Checks the editor's plan serializer: opening, saving and clearing projects, editing the floor
 * list through events, making scene containers and item objects, and taking thumbnails. The
 * project lives in memory as currentFloorMapFile, the floors menu gives the order of the floors,
 * and the floor-map menu holds the live items of the one on show. Saving brings the three
 * together, so many tests set one of them apart from the others and look at which one wins.
 * Objects removed by a clear leave the tree at once but die only with the next step, so several
 * checks are made both before and after Step.
 */
#include <algorithm>
#include <any>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "building/FloorController.h"
#include "data/BaseSerializable.h"
#include "data/FloorMapJson.h"
#include "data/SaveSystem.h"
#include "data/SerializerTestScene.h"
#include "editor/ControlPointsController.h"
#include "editor/IObjectDrawer.h"
#include "engine/core/Guid.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/HeadlessContext.h"

using namespace serializertest;

namespace {

using Action = Events::FloorAction;

class FloorMapSerializerTest : public SerializerScene {
  protected:
    // Text that is not JSON throws here, which fails the calling test without further checks.
    static nlohmann::json Json(const std::string& text) { return nlohmann::json::parse(text); }
};

TEST_F(FloorMapSerializerTest, BaseClassesRefuseWhatOnlySubclassesProvide) {
    auto* base = GameObject::Create("Base")->AddComponent<BaseSerializable>();
    // Each call is paired with the method name that its error message has to contain.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"DeserializeToScene", [&] { base->DeserializeToScene("{}"); }},
        {"GetFolderName", [&] { base->GetFolderName(); }},
        {"ReplaceAndLoad", [&] { base->ReplaceAndLoad("House", true); }},
        {"Unload", [&] { base->Unload(); }},
        {"GetFileType", [&] { base->GetFileType(); }},
        {"IsSceneEmpty", [&] { base->IsSceneEmpty(); }},
        {"SerializeEmpty", [&] { base->SerializeEmpty("House"); }},
        {"SerializeScene", [&] { base->SerializeScene(); }},
    };
    for (const auto& [name, call] : calls) {
        try {
            call();
            // Reached only when the call returned. The loop goes on afterwards, so one run reports
            // each method that fails to throw.
            ADD_FAILURE() << name << " did not throw";
        } catch (const std::logic_error& e) {
            // Looking for the name as well catches a method that reports itself under another
            // one's name.
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("not implemented"), std::string::npos);
        }
    }
    // Both interfaces declare GetFolderName, so it is called through each to show that both lead
    // to the serializer's own version.
    IDataSerializer* asSerializer = serializer;
    IDataReader* asReader = serializer;
    EXPECT_EQ(asSerializer->GetFolderName(), "FloorMaps");
    EXPECT_EQ(asReader->GetFolderName(), "FloorMaps");
    EXPECT_EQ(asSerializer->GetFileType(), Events::FileType::FloorMapFile);
}

TEST_F(FloorMapSerializerTest, StartsWithoutProjectAndContainersUnderItsOwnObject) {
    EXPECT_FALSE(serializer->IsProjectCreatedOrOpened(false));
    // As long as no floor is shown, the serializer's own transform serves as the floor container.
    EXPECT_EQ(serializer->globalContainer.get(), serializer->transform());
    for (const auto& [c, name] :
         {std::pair{serializer->roomsContainer, "Rooms"},
          {serializer->openingsContainer, "Openings"},
          {serializer->controlPointsContainer, "ControlPointsControllers"}}) {
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->name, name);
        EXPECT_EQ(c->transform()->parent(), serializer->transform()) << name;
    }
    EXPECT_EQ(AlertText("noproject"), "") << "asking quietly shows nothing";

    // The menus were made after the serializer: it finds them once it needs them.
    Load(serializer->SerializeEmpty(""));
    serializer->SerializeScene();
    EXPECT_EQ(serializer->floorsMenu.get(), floorsMenu);
    EXPECT_EQ(serializer->floorMapMenu.get(), floorMapMenu);
    EXPECT_EQ(floorsMenu->GetItemsData().size(), 1u);
}

TEST_F(FloorMapSerializerTest, EmptyProjectOpensAsOneFreshFloorAndKeepsTheEditorsSettings) {
    app->wallsHeight = 2.7f;
    app->roof.type = RoofType::Gabled;
    // Taken after two settings were changed, so that keeping these values differs from a reset to
    // defaults.
    const BuildingSettings before = app->GetBuildingSettings();

    const std::string text = serializer->SerializeEmpty("ignored");
    nlohmann::json j = Json(text);
    EXPECT_EQ(j["version"], "v2");
    ASSERT_EQ(j["floors"].size(), 1u);
    EXPECT_TRUE(j["floors"][0]["uniqueId"].is_null());
    EXPECT_TRUE(j["floors"][0]["spaces"].is_null());
    // Zeros mark settings that were never stored. Loading this text below must leave the app's own
    // settings alone.
    for (const auto& [key, value] : j["settings"].items()) EXPECT_EQ(value, 0) << key;

    FloorMapV2 read = Load(text);
    ASSERT_TRUE(read.floors);
    ASSERT_EQ(read.floors->size(), 1u);
    const std::string id = read.floors->front().uniqueId.value_or("");
    EXPECT_TRUE(engine::IsGuid(id)) << id;
    // The id was null in the text and is made up on loading. Were it not written back to memory,
    // the menu and the project would name different floors.
    EXPECT_EQ(StoredIds(), std::vector<std::string>{id}) << "the id is kept in memory";
    EXPECT_EQ(floorsMenu->GetItemsData(), std::vector<std::string>{id});
    EXPECT_EQ(floorsMenu->currentFloorId, id);
    EXPECT_TRUE(serializer->IsProjectCreatedOrOpened(false));
    EXPECT_TRUE(serializer->IsSceneEmpty());
    EXPECT_EQ(app->GetBuildingSettings(), before);
    // A missing id falls back to the old one, so the comparison fails for that too and not only
    // for a repeated id.
    EXPECT_NE(Load(serializer->SerializeEmpty("")).floors->front().uniqueId.value_or(id), id)
        << "every new project gets a new floor id";
}

TEST_F(FloorMapSerializerTest, LoadingTakesStoredSettingsAndListsFloorsGroundFirst) {
    FloorMapV2 file;
    file.version = "v2";
    // The floor in the middle has neither an id nor a list of items.
    file.floors = MakeList<FloorMapLevel>(
        {Level("ground", {Item("Room", "Hall", {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}})}),
         FloorMapLevel{}, Level("attic", {})});
    file.settings = app->GetBuildingSettings();
    file.settings.wallsHeight = 2.4f;
    // The stored number 2 must come back as the gabled roof.
    file.settings.roofType = 2;

    FloorMapV2 read = Load(SerializeFloorMap(file));
    EXPECT_EQ(app->wallsHeight, 2.4f);
    EXPECT_EQ(app->roof.type, RoofType::Gabled);
    const std::vector<std::string> ids = StoredIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], "ground");
    EXPECT_TRUE(engine::IsGuid(ids[1])) << "a floor without an id gets one: " << ids[1];
    EXPECT_EQ(ids[2], "attic");
    EXPECT_EQ(floorsMenu->GetItemsData(), ids);
    EXPECT_EQ(TopFloorRow(), "attic") << "the top floor is listed first";
    // The menu lists the attic on top, yet the floor chosen after loading is the first one stored.
    EXPECT_EQ(floorsMenu->currentFloorId, "ground");
    EXPECT_FALSE(serializer->IsSceneEmpty());

    // The first floor is shown in a floor container of its own.
    ASSERT_TRUE(serializer->globalContainer);
    EXPECT_EQ(serializer->globalContainer->gameObject()->name, "FloorContainer");
    EXPECT_EQ(serializer->roomsContainer->transform()->parent(), serializer->globalContainer.get());
    // The project has three floors, but only the one on show gets a container.
    EXPECT_EQ(serializer->floorContainers.size(), 1u);
}

TEST_F(FloorMapSerializerTest, TextThatDoesNotParseIsReportedAndLeavesTheEditorAsItWas) {
    Load(serializer->SerializeEmpty(""));
    const std::vector<std::string> ids = StoredIds();
    // These two pointers are compared after each failed load. A clear would replace both objects,
    // so unchanged pointers mean that none took place.
    GameObject* rooms = serializer->roomsContainer.get();
    engine::Transform* shown = serializer->globalContainer.get();

    // The first text is cut off and is no JSON at all. The second is valid JSON whose floors are a
    // number, so it fails only when the plan is read from it. In both cases the error must come
    // before anything in the editor is touched.
    for (const char* text : {"{\"floors\": [", "{\"floors\": 7}"}) {
        // The caller gets the exception and the user gets the alert checked below; neither
        // replaces the other.
        EXPECT_THROW(serializer->DeserializeToScene(text), JsonReadError) << text;
        Step();
        const std::string alert = AlertText("error");
        EXPECT_EQ(alert.rfind("Error: The plan cannot be read: ", 0), 0u) << alert;
        EXPECT_EQ(StoredIds(), ids) << text;
        EXPECT_EQ(serializer->roomsContainer.get(), rooms) << text << ": the scene is not cleared";
        EXPECT_EQ(serializer->globalContainer.get(), shown) << text;
        EXPECT_EQ(floorsMenu->GetItemsData(), ids) << text;
    }
}

TEST_F(FloorMapSerializerTest, SceneIsEmptyWhenItsFirstFloorIs) {
    const FloorMapItem room = Item("Room", "Hall", {{0.1f, 0.1f, 0}});
    FloorMapLevel nullSpaces;
    nullSpaces.uniqueId = "a";
    // Null and empty are separate rows because both can occur: an empty project stores no list at
    // all, while a floor added in the editor has an empty one.
    const struct {
        const char* name;
        List<FloorMapLevel> floors;
        bool empty;
    } rows[] = {
        {"no project", nullptr, true},
        {"no floors", MakeList<FloorMapLevel>(), true},
        {"first floor without a list", MakeList({nullSpaces, Level("b", {room})}), true},
        {"only a later floor has items", MakeList({Level("a", {}), Level("b", {room})}), true},
        {"first floor has an item", MakeList({Level("a", {room}), Level("b", {})}), false},
    };
    for (const auto& row : rows) {
        // Set directly, without a load, so that null lists arrive exactly as written and no ids
        // are filled in.
        serializer->currentFloorMapFile.floors = row.floors;
        EXPECT_EQ(serializer->IsSceneEmpty(), row.empty) << row.name;
    }
}

TEST_F(FloorMapSerializerTest, SavingWritesFloorsInTheFloorsMenuOrder) {
    const FloorMapItem hall = Item("Room", "Hall", {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}});
    const FloorMapItem door = Item("Door", "Front", {{0.2f, 0.1f, 0}});
    Open({Level("a", {hall}), Level("b", {door}), Level("c", {hall, door})});
    // An unusual version shows that saving keeps the project's own and does not write a fixed one.
    serializer->currentFloorMapFile.version = "v7";
    // Rows from the top: a, c, "gone" (not stored), b: saved from the ground up.
    ListFloors({"a", "c", "gone", "b"});
    // Makes "c" the floor on show, so its stored items give way to the floor-map menu's.
    floorsMenu->currentFloorId = "c";
    // Changed after the project was opened, so the saved height can come only from the app.
    app->wallsHeight = 2.8f;

    FloorMapV2 saved = DeserializeFloorMapJsonFile(serializer->SerializeScene());
    // Read from the bottom, the rows are b, gone, c, a. The unknown row drops out, which leaves b,
    // c, a.
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(saved, serializer->currentFloorMapFile) << "the text is the project in memory";
    EXPECT_EQ(saved.version, "v7");
    EXPECT_EQ(saved.settings, app->GetBuildingSettings());
    ASSERT_EQ(saved.floors->size(), 3u);
    EXPECT_EQ(*(*saved.floors)[0].spaces, std::vector<FloorMapItem>{door});
    EXPECT_EQ(*(*saved.floors)[2].spaces, std::vector<FloorMapItem>{hall});
    // The shown floor takes what the floor-map menu lists, not what memory held.
    EXPECT_EQ(*(*saved.floors)[1].spaces, floorMapMenu->GetItemsData());
}

// The preview empties the editor to show the building: whatever serializes meanwhile (a save,
// the recovery copy, the undo history) and after Escape left it still has every floor's items.
TEST_F(FloorMapSerializerTest, WhileThePreviewShowsTheBuildingTheProjectKeepsEveryFloor) {
    const FloorMapItem hall = Item("Room", "Hall", {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}});
    const FloorMapItem door = Item("Door", "Front", {{0.2f, 0.1f, 0}});
    Open({Level("ground", {hall, door}), Level("upper", {hall})});
    serializer->DeserializeFloorMapUI("ground");
    Step();
    // The whole text is the yardstick for the rest of the test, so a change to any floor, item or
    // setting shows.
    const std::string before = serializer->SerializeScene();
    floorsMenu->autoSave = [] { return true; };
    floorsMenu->currentFileName = [] { return std::string("House"); };

    floorsMenu->ShowPreview();
    // What the preview's reader does first.
    Events::OnRequestClearAll.Invoke(false, true, true);
    Step();
    // The entries are gone while "ground" is still the current floor. A save that trusted the
    // empty menu would wipe that floor's items.
    ASSERT_TRUE(floorMapMenu->Entries().empty());
    EXPECT_EQ(serializer->SerializeScene(), before);
    floorsMenu->OnClickFloorUp();
    EXPECT_EQ(serializer->SerializeScene(), before) << "another floor in view";

    // The key is held for one step and let go for the next, so that the press does not linger in
    // later input.
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Step();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    Step();
    EXPECT_EQ(app->State(), AppController::States::Idle);
    // The preview was moved up one floor, and leaving it shows that floor rather than the one it
    // was started from.
    EXPECT_EQ(floorMapMenu->GetItemsData(), std::vector<FloorMapItem>{hall}) << "upper shown";
    // The upper floor is now saved from live entries instead of from memory, and still gives the
    // same text.
    EXPECT_EQ(serializer->SerializeScene(), before);
}

TEST_F(FloorMapSerializerTest, SavingWithoutProjectLeavesTheFloorsUnset) {
    ListFloors({"a"});
    nlohmann::json j = Json(serializer->SerializeScene());
    // Null means that no project is open. An open project without floors has an empty list
    // instead, as the second half shows.
    EXPECT_TRUE(j["floors"].is_null());
    EXPECT_EQ(j["settings"]["wallsHeight"], app->wallsHeight);
    EXPECT_FALSE(serializer->IsProjectCreatedOrOpened(false))
        << "drawing still asks for a project instead of being dropped on save";

    Open({Level("a", {})});
    ListFloors({});
    EXPECT_TRUE(Json(serializer->SerializeScene())["floors"].empty())
        << "an open project whose floors menu lists nothing saves no floor";
    EXPECT_TRUE(serializer->IsProjectCreatedOrOpened(false));
}

TEST_F(FloorMapSerializerTest, NoProjectAlertRefusesNewFloorsAndItems) {
    // Passing true asks aloud: the answer is the same as with false, but the alert comes up too.
    EXPECT_FALSE(serializer->IsProjectCreatedOrOpened(true));
    Step();
    EXPECT_EQ(AlertText("noproject"), "No Project: Please create or open a project first!");
    GameObject* alert = GameObject::Find("AlertPopup_noproject");
    EXPECT_FALSE(alert->GetComponent<AlertPopup>()->CancelShown());
    AlertPopup::ClosePopup("noproject");
    // Lets the closed popup disappear completely. Otherwise its text could be mistaken for the
    // alert that the Add request has to raise.
    engine::Application::RunFor(1.0f);
    ASSERT_EQ(AlertText("noproject"), "");

    Events::OnRequestFloorAction.Invoke(Action::Add, "");
    Step();
    EXPECT_EQ(AlertText("noproject"), "No Project: Please create or open a project first!");
    // The refused request must not leave a half-made project behind, since a floor list, even an
    // empty one, counts as an open project.
    EXPECT_FALSE(serializer->currentFloorMapFile.floors);
    EXPECT_TRUE(floorsMenu->GetItemsData().empty());
}

TEST_F(FloorMapSerializerTest, FloorActionsEditTheFloorListAndSelectShowsAFloor) {
    Open({Level("a", {}), Level("b", {})});

    Events::OnRequestFloorAction.Invoke(Action::Add, "");
    std::vector<std::string> ids = StoredIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_TRUE(engine::IsGuid(ids[2])) << ids[2];
    // The new floor has an empty list of items, not null, so items can be added without creating
    // the list first.
    ASSERT_TRUE(serializer->currentFloorMapFile.floors->back().spaces);
    EXPECT_TRUE(serializer->currentFloorMapFile.floors->back().spaces->empty());
    EXPECT_EQ(TopFloorRow(), ids[2]) << "the new floor is on top";
    EXPECT_EQ(floorsMenu->currentFloorId, "a") << "the shown floor does not change";

    Events::OnRequestFloorAction.Invoke(Action::Remove, "b");
    // Removing an unknown id changes nothing, and the preview request on the next line does not
    // touch the floor list either.
    Events::OnRequestFloorAction.Invoke(Action::Remove, "unknown");
    Events::OnRequestFloorAction.Invoke(Action::PreviewBuilding, "a");
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"a", ids[2]}));

    engine::Transform* before = serializer->globalContainer.get();
    Events::OnRequestFloorAction.Invoke(Action::Select, ids[2]);
    ASSERT_TRUE(serializer->globalContainer);
    // Selecting a floor makes a new container instead of refilling the one in use.
    EXPECT_NE(serializer->globalContainer.get(), before);
    EXPECT_EQ(serializer->globalContainer->gameObject()->name, "FloorContainer");
    EXPECT_EQ(serializer->globalContainer->parent(), serializer->transform());
    // The containers for rooms, openings and control points must hang under the new floor
    // container, or the floor's objects would end up outside it.
    for (const auto& c : {serializer->roomsContainer, serializer->openingsContainer,
                          serializer->controlPointsContainer})
        EXPECT_EQ(c->transform()->parent(), serializer->globalContainer.get()) << c->name;
}

TEST_F(FloorMapSerializerTest, DuplicatingAFloorCopiesItsItemsDeeplyAndItsThumbnail) {
    const FloorMapItem hall = Item("Room", "Hall", {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}});
    Open({Level("shown", {}), Level("upper", {hall})});
    fs::create_directories(dir / "Thumbnails");
    // The file is no real image. The thumbnail is checked byte for byte, so any content will do.
    std::ofstream(dir / "Thumbnails" / "Floormap_upper_persp.png") << "picture";

    Events::OnRequestFloorAction.Invoke(Action::Duplicate, "upper");
    std::vector<std::string> ids = StoredIds();
    ASSERT_EQ(ids.size(), 3u);
    const std::string copyId = ids[2];
    EXPECT_TRUE(engine::IsGuid(copyId)) << copyId;
    EXPECT_EQ(TopFloorRow(), copyId);
    // The picture is found by floor id, so the copy needs a file under its own name.
    std::ifstream copied(dir / "Thumbnails" / ("Floormap_" + copyId + "_persp.png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "picture");

    // The copy is edited at three depths: the item's name, a point inside its list, and the list
    // of items itself. If the duplicate shared any of these with its source, the source would
    // change as well.
    FloorMapLevel copy = serializer->GetFloorById(copyId);
    ASSERT_TRUE(copy.spaces);
    EXPECT_EQ(*copy.spaces, std::vector<FloorMapItem>{hall});
    // Editing the copy in place, as the editor's records allow, leaves the source alone.
    (*copy.spaces)[0].name = "Copy";
    (*(*copy.spaces)[0].normalizedPositions)[0].x = 0.9f;
    copy.spaces->push_back(hall);
    EXPECT_EQ(*serializer->GetFloorById("upper").spaces, std::vector<FloorMapItem>{hall});

    // The shown floor's edits reach memory first; it has no thumbnail, and that is no error.
    Events::OnRequestFloorAction.Invoke(Action::Duplicate, "shown");
    Step();
    ids = StoredIds();
    ASSERT_EQ(ids.size(), 4u);
    // The shown floor is compared with the menu, not with the empty list it was opened with.
    EXPECT_EQ(*serializer->GetFloorById(ids[3]).spaces, floorMapMenu->GetItemsData());
    EXPECT_FALSE(fs::exists(dir / "Thumbnails" / ("Floormap_" + ids[3] + "_persp.png")));
    EXPECT_EQ(AlertText("error"), "");

    // An unknown source is refused.
    const size_t rows = floorsMenu->GetItemsData().size();
    Events::OnRequestFloorAction.Invoke(Action::Duplicate, "missing");
    // Neither the project nor the menu may gain a floor; a row without a stored floor behind it
    // would be skipped on saving.
    EXPECT_EQ(StoredIds(), ids);
    EXPECT_EQ(floorsMenu->GetItemsData().size(), rows);
}

TEST_F(FloorMapSerializerTest, ClearRebuildsTheContainersAndForgetsTheProjectOnlyWhenAsked) {
    Load(serializer->SerializeEmpty(""));
    serializer->CreateRoomController();
    engine::Ref<GameObject> oldRooms = serializer->roomsContainer;
    engine::Ref<engine::Transform> oldFloor = serializer->globalContainer;
    // Makes sure that the floor had a container of its own. Without that, the return to the
    // serializer's transform below would prove nothing.
    ASSERT_NE(oldFloor.get(), serializer->transform());

    Events::OnRequestClearAll.Invoke(false, true, true);
    EXPECT_TRUE(serializer->IsProjectCreatedOrOpened(false)) << "the floors are kept";
    EXPECT_EQ(serializer->globalContainer.get(), serializer->transform());
    EXPECT_NE(serializer->roomsContainer.get(), oldRooms.get());
    EXPECT_EQ(serializer->roomsContainer->transform()->parent(), serializer->transform());
    // The search goes by name, and for a moment two objects are called "Rooms". It must find the
    // new one even before the old one is destroyed.
    EXPECT_EQ(GameObject::Find("Rooms"), serializer->roomsContainer.get())
        << "the old containers are out of the tree at once";
    Step();
    // A Ref turns false once its object is destroyed, which has happened after the step.
    EXPECT_FALSE(oldRooms);
    EXPECT_FALSE(oldFloor);
    // The room made before the clear was not carried over into the new container.
    EXPECT_EQ(serializer->roomsContainer->transform()->childCount(), 0);

    engine::Ref<GameObject> rooms = serializer->roomsContainer;
    // The reverse case: the project is forgotten while the scene stays, so the container is the
    // same object as before.
    Events::OnRequestClearAll.Invoke(true, false, false);
    EXPECT_FALSE(serializer->IsProjectCreatedOrOpened(false));
    EXPECT_FALSE(serializer->currentFloorMapFile.version);
    EXPECT_EQ(serializer->roomsContainer.get(), rooms.get());
    EXPECT_TRUE(floorsMenu->GetItemsData().empty()) << "the floors menu clears its own rows";
}

TEST_F(FloorMapSerializerTest, ItemObjectsAreMadeInTheirContainers) {
    // Moves the container off the origin. An object that kept world position zero when attached
    // would have the local position (-1, -2, -3) and fail the check below.
    serializer->controlPointsContainer->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    const struct {
        const char* name;
        std::function<engine::Component*()> make;
        engine::Ref<GameObject> container;
    } rows[] = {
        {"sequence", [&] { return serializer->CreateSequence(); },
         serializer->controlPointsContainer},
        {"room",
         [&] { return dynamic_cast<engine::Component*>(serializer->CreateRoomController()); },
         serializer->roomsContainer},
        {"outside",
         [&] { return dynamic_cast<engine::Component*>(serializer->CreateOutsideController()); },
         serializer->roomsContainer},
        {"opening",
         [&] { return dynamic_cast<engine::Component*>(serializer->CreateOpeningController()); },
         serializer->openingsContainer},
    };
    for (const auto& row : rows) {
        engine::Component* made = row.make();
        ASSERT_NE(made, nullptr) << row.name;
        engine::Transform* t = made->transform();
        EXPECT_EQ(t->parent(), row.container->transform()) << row.name;
        EXPECT_EQ(t->localPosition, Vector3(0.0f)) << row.name;
        EXPECT_EQ(t->localRotation, engine::QuatIdentity()) << row.name;
    }
    // Without a template nothing can be made, so callers have to expect null.
    serializer->roomControllerPrefab = {};
    EXPECT_EQ(serializer->CreateRoomController(), nullptr) << "no template, no drawer";
}

TEST_F(FloorMapSerializerTest, FloorContainersComeFromTheTemplateOrTheScene) {
    const std::string path = "Room/FloorController_Prefab";
    // Without a template or a scene container, a plain one is made.
    FloorController* plain = serializer->CreateFloorContainer(1.5f);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->gameObject()->name, "FloorContainer");
    EXPECT_EQ(plain->transform()->parent(), serializer->transform());
    EXPECT_EQ(plain->transform()->localPosition, Vector3(0.0f, 1.5f, 0.0f));
    // The scene's container is used while it lives; one that a clear is taking away is not.
    EXPECT_EQ(serializer->CreateFloorContainer(3.0f), plain);
    // The height is set, not added: the same container goes from 1.5 to 3.0 and not to 4.5.
    EXPECT_EQ(plain->transform()->localPosition, Vector3(0.0f, 3.0f, 0.0f));
    // Makes this the current floor container, so that the clear on the next line takes it away.
    serializer->globalContainer = plain->transform();
    serializer->Clear(false, false, true);
    // Called before Step, while the old container still exists but is already being removed.
    // Reusing it would return an object that dies with the next step.
    FloorController* fresh = serializer->CreateFloorContainer(0.0f);
    EXPECT_NE(fresh, plain);
    Step();
    ASSERT_TRUE(fresh->gameObject()->activeInHierarchy());

    // The container just made is still alive, so this also shows that a template goes before the
    // scene's container.
    engine::Resources::RegisterTemplate(path, {"Storey", [](engine::Transform* parent) {
                                                   GameObject* go =
                                                       GameObject::Create("Storey", parent);
                                                   go->AddComponent<FloorController>();
                                                   return go;
                                               }});
    FloorController* made = serializer->CreateFloorContainer(6.0f);
    // The registry outlives this test, so the template is taken out again as soon as it has been
    // used.
    engine::Resources::RegisterTemplate(path, {});
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, fresh);
    EXPECT_EQ(made->gameObject()->name, "FloorContainer");
    EXPECT_EQ(made->transform()->parent(), serializer->transform());
    EXPECT_EQ(made->transform()->localPosition, Vector3(0.0f, 6.0f, 0.0f));
    Step();
    // Four calls give four entries: the plain container twice, since its reuse is listed again,
    // then the fresh one and the one from the template. Code that walks this list must allow for
    // repeated and dead entries.
    ASSERT_EQ(serializer->floorContainers.size(), 4u);
    EXPECT_FALSE(serializer->floorContainers[0]) << "destroyed containers stay listed";
    EXPECT_EQ(serializer->floorContainers[3].get(), made->gameObject());
}

}  // namespace

namespace {

// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test body and
// not in a helper. The caller adds the semicolon that ends the message.
#define REQUIRE_GL()                         \
    if (!engine::SceneRenderer::Available()) \
    GTEST_SKIP() << "no OpenGL ES 3 context: " << engine::gl::HeadlessContext::lastError()

TEST_F(FloorMapSerializerTest, SavingAProjectTakesItsFloorAndProjectThumbnails) {
    REQUIRE_GL();
    Load(serializer->SerializeEmpty(""));
    const std::string id = floorsMenu->currentFloorId;
    // A flat plate of 4 by 4 around the origin, placed under the rooms container so that the
    // pictures have something to show.
    GameObject* plate = GameObject::Create("Plate", serializer->roomsContainer->transform());
    plate->AddComponent<engine::MeshFilter>()->sharedMesh = engine::ToMesh(
        engine::MeshDraft::Quad(Vector3(-2, 0, -2), Vector3(4, 0, 0), Vector3(0, 0, 4)));
    plate->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>("Plate"));
    std::vector<std::pair<std::string, Events::MenuType>> shots;
    // Records the menu type with the name, as the listener is told both.
    Events::OnScreenShotSaved.Add(
        [&](const std::string& name, Events::MenuType menu) { shots.emplace_back(name, menu); });

    const fs::path thumbs = dir / "Thumbnails";
    const std::string floorPicture = "Floormap_" + id + "_persp.png";
    // A floor's own picture is taken only while editing. In the preview just the two project
    // pictures are written, and saving another kind of file writes none.
    const struct {
        const char* name;
        AppController::States state;
        Events::FileType type;
        std::vector<std::string> written;
    } rows[] = {
        {"another kind of file", AppController::States::Idle, Events::FileType::InteriorFile, {}},
        {"editing",
         AppController::States::Idle,
         Events::FileType::FloorMapFile,
         {floorPicture, "Floormap_House_persp.png", "Share_House_persp.png"}},
        {"previewing",
         AppController::States::PreviewBuilding,
         Events::FileType::FloorMapFile,
         {"Floormap_House_persp.png", "Share_House_persp.png"}},
    };
    for (const auto& row : rows) {
        // Each row starts without a folder, so files from the row before cannot count as its own.
        fs::remove_all(thumbs);
        shots.clear();
        app->SetState(row.state);
        // The file name comes with its extension, but the pictures are named after "House" alone.
        Events::OnFileSaved.Invoke("House.json", row.type);
        std::vector<std::string> written;
        // The folder may be missing altogether, which counts as no picture written.
        if (fs::exists(thumbs))
            for (const auto& e : fs::directory_iterator(thumbs))
                written.push_back(e.path().filename().string());
        // A directory is listed in no fixed order, so both lists are sorted before they are
        // compared.
        std::sort(written.begin(), written.end());
        std::vector<std::string> expected = row.written;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected) << row.name;
        const bool floorShot =
            row.state == AppController::States::Idle && row.type == Events::FileType::FloorMapFile;
        // Only the floor's picture is announced. The editing row writes three files and still
        // raises a single event.
        EXPECT_EQ(shots.size(), floorShot ? 1u : 0u) << row.name;
        if (floorShot && !shots.empty()) {
            EXPECT_EQ(shots[0].first, floorPicture);
            EXPECT_EQ(shots[0].second, Events::MenuType::FloorsMenu);
        }
    }
    // The preview row ran last and nothing has been removed since, so its share picture is still
    // on disk.
    auto share = SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM)
                     .LoadTextureItem("Share_House_persp", "Thumbnails", nullptr, ".png", 1, 1);
    ASSERT_TRUE(share);
    EXPECT_EQ(share->width(), 2048);

    // With no "Rooms" object there is nothing to picture: no file, and no alert either.
    serializer->roomsContainer->name = "Elsewhere";
    // Removes the pictures left by the loop, so that the check below is about this save only.
    fs::remove_all(thumbs);
    app->SetState(AppController::States::Idle);
    Events::OnFileSaved.Invoke("House.json", Events::FileType::FloorMapFile);
    Step();
    // Passes without a folder as well as with an empty one, so creating the folder early is
    // allowed.
    EXPECT_FALSE(fs::exists(thumbs) && !fs::is_empty(thumbs));
    EXPECT_EQ(AlertText("error"), "");
}

}  // namespace
