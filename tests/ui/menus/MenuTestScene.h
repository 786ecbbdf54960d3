/*
 * Builds a small editor scene for tests of the floor-map menu and gives them helpers to drive it
 * and read its state. SetUp wires the chain in dependency order: the serializer first gets its
 * templates and containers, then a project, and the menu is linked to it last. Tests create
 * entries through the menu's own buttons, build stored items by hand through the grid, and read
 * the results back from the menu's entries. Static links and event handlers outlive a single
 * scene, so they are cleared on both sides of every test.
 */
#pragma once

#include <string>
#include <vector>

#include "app/DrawerTemplates.h"
#include "app/EditorTemplates.h"
#include "app/MenuTemplates.h"
#include "building/DrawerTestScene.h"
#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapSerializer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/menus/MyUIFloorMapMenu.h"
#include "ui/menus/UIBaseItem.h"
#include "ui/menus/UIButton.h"
#include "ui/projects/AlertPopup.h"

namespace menutest {

using namespace drawertest;
using Corvane::Designer::AlertPopup;
using Corvane::Designer::AppController;
using Corvane::Designer::FloorMapSerializer;
using Corvane::Designer::MyUIFloorMapMenu;
using Corvane::Designer::UIBaseItem;
using Corvane::Designer::DataModel::FloorMapItem;
using Corvane::Designer::DataModel::FloorMapItemType;
using Corvane::Designer::DataModel::FloorMapLevel;
using Corvane::Designer::DataModel::MakeList;
using States = AppController::States;

// The editor scene with the live building, an application controller, a serializer with the
// drawer templates and an open project, and the app's floor-map menu on a canvas.
class MenuScene : public EditorScene {
  protected:
    void SetUp() override {
        EditorScene::SetUp();
        // Must come before the objects below are created, since clearing later would also drop
        // handlers they had registered by then.
        Events::ClearAll();
        ResetMenuLinks();
        app = GameObject::Create("App")->AddComponent<AppController>();
        building = engine::Instantiate(Tovrin::EditorBuildingTemplate())
                       ->GetComponent<BuildingController>();
        serializer = GameObject::Create("Serializer")
                         ->AddComponent<FloorMapSerializer>([](FloorMapSerializer& s) {
                             s.controlPointControllerPrefab =
                                 Tovrin::ControlPointsControllerTemplate();
                             s.roomControllerPrefab = Tovrin::RoomDrawerTemplate();
                             s.outsideControllerPrefab = Tovrin::OutsideDrawerTemplate();
                             s.openingControllerPrefab = Tovrin::OpeningDrawerTemplate();
                             s.roomsContainer = GameObject::Create("Rooms");
                             s.openingsContainer = GameObject::Create("Openings");
                             s.controlPointsContainer = GameObject::Create("ControlPoints");
                         });
        // Needs the serializer from the step above, because the floor list is written straight
        // into its current file.
        OpenProject();
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvas = engine::ui::CreateUIObject("Canvas")->AddComponent<engine::ui::Canvas>();
        menu = engine::Instantiate(Tovrin::FloorMapMenuTemplate(), canvas->transform())
                   ->GetComponent<MyUIFloorMapMenu>();
        serializer->floorMapMenu = menu;
        // Past the first throttle interval of every drawer.
        Step(10);
    }
    // The statics are cleared after the base teardown, so whatever that teardown still writes or
    // registers does not reach the next test.
    void TearDown() override {
        EditorScene::TearDown();
        Events::ClearAll();
        ResetMenuLinks();
    }
    // These pointers are static members, so without the reset a test could follow one into the
    // scene of the test before it.
    static void ResetMenuLinks() {
        UIBaseItem::disableWall = nullptr;
        UIBaseItem::bluePrintView = nullptr;
        UIBaseItem::displayForRenameX = nullptr;
        UIBaseItem::selected_isolateBtn = nullptr;
        MyUIFloorMapMenu::displayForCreateX = nullptr;
    }

    void OpenProject() { serializer->currentFloorMapFile.floors = MakeList<FloorMapLevel>({{}}); }

    // Presses the create button labelled `label` and lets the new entry start.
    UIBaseItem* Create(const std::string& label) {
        // The label is compared with the type's name, not with the text on the button. A label
        // that matches no type presses nothing, and the result is then the last entry already
        // there, or null in an empty menu.
        for (auto& m : menu->menuItems)
            if (Corvane::Designer::DataModel::FloorMapItemTypeName(m.type) == label)
                m.createBtn->Press();
        Step();
        auto entries = menu->Entries();
        return entries.empty() ? nullptr : entries.back();
    }
    // A stored item of `type` with its points at world positions.
    FloorMapItem Stored(FloorMapItemType type, const std::string& name,
                        const std::vector<Vector3>& at) const {
        FloorMapItem item;
        item.type = Corvane::Designer::DataModel::FloorMapItemTypeName(type);
        item.name = name;
        // The sizes and window fields are the same for every type; only type, name and points
        // vary. The item is returned by value and not added to the project.
        item.width = 1.2f;
        item.height = 1.1f;
        item.ypos = 0.3f;
        item.hasWindow = true;
        item.windowFrameSize = 0.05f;
        item.windowSizeH = 0.8f;
        item.windowSizeV = 0.9f;
        item.windowSubDivH = 3;
        item.windowSubDivV = 1;
        item.normalizedPositions = MakeList<Vector3>();
        for (const Vector3& p : at) {
            // The grid's two normalized coordinates go into x and y, with z fixed at 0. An empty
            // `at` leaves an empty list, not an unset one.
            Vector2 n = grid->GetNormalizedPosition(p);
            item.normalizedPositions->push_back({n.x, n.y, 0.0f});
        }
        return item;
    }
    std::vector<UIBaseItem*> Drawing() const {
        std::vector<UIBaseItem*> out;
        for (UIBaseItem* e : menu->Entries())
            if (e->drawModeEnabled) out.push_back(e);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<UIBaseItem*>& entries) {
        std::vector<std::string> out;
        // An entry without a name still yields a string, so positions in the result match those in
        // `entries`.
        for (UIBaseItem* e : entries) out.push_back(e->Name().value_or("<none>"));
        return out;
    }
    // Null when no object has the prefixed name or it carries no AlertPopup; "Delete" looks for
    // "AlertPopup_Delete".
    static AlertPopup* Alert(const std::string& name) {
        GameObject* go = GameObject::Find("AlertPopup_" + name);
        return go ? go->GetComponent<AlertPopup>() : nullptr;
    }
    // Calls the handler directly and runs no frame, so a test that needs later updates must step
    // itself. The popup must not be null.
    static void PressOk(AlertPopup* popup) { popup->OnClickOk(); }

    AppController* app = nullptr;
    BuildingController* building = nullptr;
    FloorMapSerializer* serializer = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    MyUIFloorMapMenu* menu = nullptr;
};

}  // namespace menutest
