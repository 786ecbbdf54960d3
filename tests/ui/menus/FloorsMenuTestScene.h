#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/FloorsTemplates.h"
#include "data/FloorMapJson.h"
#include "data/FloorMapReader.h"
#include "data/SaveSystem.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/platform/Storage.h"
#include "ui/menus/MenuTestScene.h"
#include "ui/menus/UIFloorItem.h"
#include "ui/menus/UIFloorsMenu.h"

namespace floorstest {

using namespace menutest;
using Corvane::Designer::FloorMapReader;
using Corvane::Designer::UIFloorItem;
using Corvane::Designer::UIFloorsMenu;
namespace fs = std::filesystem;

// The editor's menus with the app's floors menu on the same canvas, an open project of one
// floor, the preview's reader, and a private storage folder of its own. The preview saves the
// project as "Test" and the camera's ground requests are recorded.
class FloorsMenuScene : public MenuScene {
  protected:
    void SetUp() override {
        static int run = 0;
        dir = fs::temp_directory_path() /
              ("vexlo_floors_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
        fs::remove_all(dir);
        engine::Storage::SetOverride(dir.string());
        MenuScene::SetUp();
        reader = Tovrin::CreateFinalBuilding();
        floors = engine::Instantiate(Tovrin::FloorsMenuTemplate(), canvas->transform())
                     ->GetComponentInChildren<UIFloorsMenu>(true);
        floors->finalBuilding = reader;
        floors->currentFileName = [] { return std::string("Test"); };
        floors->autoSave = [this] {
            if (!saveSucceeds) return false;
            return Corvane::Designer::SaveSystem::Create(
                       Corvane::Designer::SaveSystem::Mode::FILE_SYSTEM)
                .SaveFileItem("Test.json", "FloorMaps", serializer->SerializeScene(), nullptr);
        };
        serializer->floorsMenu = floors;
        serializer->DeserializeToScene(serializer->SerializeEmpty(""));
        engine::CameraControllerRequests::OnChangeGroundHeight.Add(
            [this](float height, float) { grounds.push_back(height); }, floors);
        Step();
    }
    void TearDown() override {
        MenuScene::TearDown();
        engine::Storage::ClearOverride();
        fs::remove_all(dir);
    }

    // The button of that name ("Add floor" by label, "Delete 2nd Floor" by object name).
    static engine::ui::Button* Find(const std::string& name) {
        if (GameObject* go = GameObject::Find(name))
            if (auto* b = go->GetComponent<engine::ui::Button>()) return b;
        for (auto* b : engine::FindObjectsOfType<engine::ui::Button>())
            if (auto* t = b->GetComponentInChildren<engine::ui::Text>(); t && t->text == name)
                return b;
        return nullptr;
    }
    static void Press(const std::string& name) {
        engine::ui::Button* b = Find(name);
        ASSERT_NE(b, nullptr) << name;
        b->Press();
        Step();
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> out;
        for (UIFloorItem* e : floors->Entries()) out.push_back(e->GetName());
        return out;
    }
    // Adds floors until the plan has `count`.
    void FloorsUpTo(size_t count) {
        while (floors->Entries().size() < count) Press("Add floor");
    }
    // A room drawn on the shown floor through the menu's create button; `x0`..`x1` wide.
    UIBaseItem* DrawRoom(float x0, float x1) {
        UIBaseItem* room = Create("Room");
        if (!room) return nullptr;
        Place(room->cpc.get(), {{x0, 0, -2}, {x1, 0, -2}, {x1, 0, 2}, {x0, 0, 2}});
        menu->exitDrawModeBtn->Press();
        Step(10);
        return room;
    }
    size_t StoredFloors() const {
        const auto& f = serializer->currentFloorMapFile.floors;
        return f ? f->size() : 0;
    }
    std::string IdOf(const std::string& floorName) const {
        for (UIFloorItem* e : floors->Entries())
            if (e->GetName() == floorName) return e->floorUniqueId;
        return "";
    }

    fs::path dir;
    UIFloorsMenu* floors = nullptr;
    FloorMapReader* reader = nullptr;
    bool saveSucceeds = true;
    std::vector<float> grounds;
};

}  // namespace floorstest
