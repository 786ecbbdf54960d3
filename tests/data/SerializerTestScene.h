/*
 * Sets up a small editor scene for gtest cases and offers helpers to feed it floor data and read
 * the result back. SetUp points storage at a private folder, creates the objects in a fixed order
 * and runs one frame; TearDown undoes this. A test fills the serializer's current file and the
 * floors menu through Open, or deserializes text through Load. StoredIds then reads the
 * serializer's side and TopFloorRow the menu's side, so the two orders can be compared.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DrawerTemplates.h"
#include "app/EditorTemplates.h"
#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapSerializer.h"
#include "editor/ControlPointsController.h"
#include "editor/Grid.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Storage.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/menus/MyUIFloorMapMenu.h"
#include "ui/menus/UIFloorsMenu.h"
#include "ui/menus/UIOpeningItem.h"
#include "ui/menus/UIRoomItem.h"
#include "ui/projects/AlertPopup.h"

namespace serializertest {

namespace fs = std::filesystem;
using namespace Corvane::Designer;
using namespace Corvane::Designer::DataModel;
using Events = Corvane::Events::GameEditorEvents;
using engine::GameObject;
using engine::Vector3;

// The editor's data side: application controller, grid, both menus and the serializer with the
// shipped item templates, over a fresh private storage folder.
class SerializerScene : public ::testing::Test {
  protected:
    void SetUp() override {
        static int run = 0;
        // The process id keeps test processes that run side by side apart, and the counter keeps
        // tests within one process apart: in process 4242 the first test gets
        // "vexlo_serializer_4242_1", the second "..._2".
        dir = fs::temp_directory_path() /
              ("vexlo_serializer_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
        // Process ids are reused, so a folder of this name may remain from an earlier run; a
        // missing folder is not an error here.
        fs::remove_all(dir);
        // The override comes before any component is made, so that storage used during their
        // creation already resolves to the private folder.
        engine::Storage::SetOverride(dir.string());
        // The scene and the events are process-wide, so leftovers of an earlier test have to go
        // before the first object is created.
        engine::Application::Reset();
        Events::ClearAll();
        app = GameObject::Create("AppController")->AddComponent<AppController>();
        GameObject::Create("Grid")->AddComponent<Grid>()->ApplySceneDefaults();
        // The serializer first: the menus find it when they are made, and it finds them later.
        serializer = GameObject::Create("FloorMapSerializer")
                         ->AddComponent<FloorMapSerializer>([](FloorMapSerializer& s) {
                             s.controlPointControllerPrefab = PointsControllerTemplate();
                             s.roomControllerPrefab = Tovrin::RoomDrawerTemplate();
                             s.outsideControllerPrefab = Tovrin::OutsideDrawerTemplate();
                             s.openingControllerPrefab = Tovrin::OpeningDrawerTemplate();
                         });
        floorsMenu = GameObject::Create("FloorsMenu")->AddComponent<UIFloorsMenu>();
        entries = engine::ui::CreateUIObject("Entries")->GetComponent<engine::ui::RectTransform>();
        floorMapMenu =
            GameObject::Create("FloorMapMenu")
                ->AddComponent<MyUIFloorMapMenu>([&](MyUIFloorMapMenu& m) {
                    m.containerRect = entries;
                    for (FloorMapItemType t :
                         {FloorMapItemType::Room, FloorMapItemType::Door, FloorMapItemType::Window,
                          FloorMapItemType::Opening, FloorMapItemType::Outside}) {
                        MyMenuItem item;
                        item.type = t;
                        // Room and Outside get entries with a name only; Door, Window and Opening
                        // get entries with the three sliders as well.
                        item.UIItemPrefab = EntryTemplate(t);
                        m.menuItems.push_back(item);
                    }
                });
        Step();
    }
    void TearDown() override {
        // The scene goes first, while the override still stands, so anything written during its
        // teardown lands in the folder that is deleted last.
        engine::Application::Reset();
        Events::ClearAll();
        engine::Storage::ClearOverride();
        fs::remove_all(dir);
    }

    static engine::Template PointsControllerTemplate() {
        return {"ControlPointsController", [](engine::Transform* parent) {
                    GameObject* go = GameObject::Create("ControlPointsController", parent);
                    // Added ahead of the controller, so the object already has its line renderer
                    // when the controller is attached.
                    go->AddComponent<engine::LineRenderer>();
                    go->AddComponent<ControlPointsController>([](ControlPointsController& c) {
                        c.prefabPoint = Tovrin::ControlPointTemplate();
                        c.snapToGrid = true;
                    });
                    return go;
                }};
    }

    // A menu entry with a name label; openings also with width, height and height-above-floor
    // sliders.
    static engine::Template EntryTemplate(FloorMapItemType type) {
        // Defined by exclusion: a type added to the enum later would count as an opening and get
        // sliders until it is listed here.
        const bool opening = type != FloorMapItemType::Room && type != FloorMapItemType::Outside;
        // The factory runs after this function has returned, so it captures the flag by value. The
        // lambdas inside it capture its locals by reference and are valid only during that one
        // factory call.
        return {
            "Entry", [opening](engine::Transform* parent) {
                GameObject* go = engine::ui::CreateUIObject("Entry", parent);
                auto* name = engine::ui::CreateUIObject("Name", go->transform())
                                 ->AddComponent<engine::ui::Text>();
                auto slider = [&](const char* n) {
                    auto* s = engine::ui::CreateUIObject(n, go->transform())
                                  ->AddComponent<engine::ui::Slider>();
                    s->maxValue = 5.0f;
                    return s;
                };
                if (!opening) {
                    go->AddComponent<UIRoomItem>([&](UIRoomItem& e) { e.nameInputText = name; });
                    return go;
                }
                auto *w = slider("Width"), *h = slider("Height"), *y = slider("YPos");
                go->AddComponent<UIOpeningItem>([&](UIOpeningItem& e) {
                    e.nameInputText = name;
                    e.widthInput = w;
                    e.heightInput = h;
                    e.yposInput = y;
                });
                return go;
            }};
    }

    // Each frame advances 0.02 seconds, so Step(50) simulates one second.
    static void Step(int frames = 1) { engine::Application::StepFrames(frames, 0.02f); }

    FloorMapV2 Load(const std::string& text) {
        // The cast needs exactly a FloorMapV2; any other content, or none, throws
        // std::bad_any_cast and so fails the test.
        return std::any_cast<FloorMapV2>(serializer->DeserializeToScene(text));
    }

    // What the alert of that name shows, or "" when there is none.
    static std::string AlertText(const std::string& name) {
        GameObject* go = GameObject::Find("AlertPopup_" + name);
        auto* popup = go ? go->GetComponent<AlertPopup>() : nullptr;
        // A title "Error" with the content "Bad file" reads "Error: Bad file". An object without
        // the popup component counts as no alert.
        return popup ? popup->TitleText() + ": " + popup->ContentText() : "";
    }

    static FloorMapItem Item(const char* type, const char* name, std::vector<Vector3> points) {
        FloorMapItem item;
        item.type = type;
        item.name = name;
        item.width = item.height = item.ypos = 1.0f;
        // Copied rather than moved, because the next line still needs the number of points.
        item.normalizedPositions = MakeList(points);
        // Gives one default direction per point, so both lists have equal length: four points,
        // four directions.
        item.directions = MakeList(std::vector<Vector3>(points.size()));
        return item;
    }
    static FloorMapLevel Level(const std::string& id, std::vector<FloorMapItem> items) {
        FloorMapLevel level;
        level.uniqueId = id;
        level.spaces = MakeList(std::move(items));
        return level;
    }
    // A project of these floors in memory, listed by the floors menu in the same order.
    void Open(std::vector<FloorMapLevel> floors) {
        serializer->currentFloorMapFile.version = "v2";
        serializer->currentFloorMapFile.floors = MakeList(floors);
        // An empty list only clears the menu, so entries of an earlier Open do not stay beside the
        // new ones.
        ListFloors({});
        for (const FloorMapLevel& f : floors) floorsMenu->CreateNewUIItem(f);
        // The first floor becomes the current one and must have an id, as it is dereferenced
        // unchecked; with no floors the current id is empty.
        floorsMenu->currentFloorId = floors.empty() ? "" : *floors.front().uniqueId;
    }
    // The floors menu lists exactly these floor ids, top floor first.
    void ListFloors(const std::vector<std::string>& topFirst) {
        floorsMenu->OnRequestClearAll(true, false, false);
        // Entries are created from the bottom floor up, so the list is walked backwards: {"top",
        // "ground"} creates "ground", then "top".
        for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
            // Only the menu gets this level; the serializer's floors stay as they are, which lets
            // a test make the two orders differ.
            FloorMapLevel level;
            level.uniqueId = *it;
            floorsMenu->CreateNewUIItem(level);
        }
    }
    // The id of the floors menu's first entry, the top floor.
    std::string TopFloorRow() const {
        const std::vector<std::string> ids = floorsMenu->GetItemsData();
        // The ids run from the bottom floor up, matching the creation order in ListFloors, so the
        // top floor is the last one.
        return ids.empty() ? "" : ids.back();
    }
    std::vector<std::string> StoredIds() const {
        std::vector<std::string> out;
        // Without a floor list the result is empty, while a floor without an id still holds its
        // place as "<null>".
        if (serializer->currentFloorMapFile.floors)
            for (const FloorMapLevel& f : *serializer->currentFloorMapFile.floors)
                out.push_back(f.uniqueId.value_or("<null>"));
        return out;
    }

    fs::path dir;
    // These pointers are set by SetUp and must not be used once the scene has been reset; gtest
    // makes a new fixture object for each test, so they start out null again.
    AppController* app = nullptr;
    UIFloorsMenu* floorsMenu = nullptr;
    engine::ui::RectTransform* entries = nullptr;
    MyUIFloorMapMenu* floorMapMenu = nullptr;
    FloorMapSerializer* serializer = nullptr;
};

}  // namespace serializertest
