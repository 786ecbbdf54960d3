#include "data/FloorMapSerializer.h"

#include "data/FloorMapJson.h"
#include "editor/ControlPointsController.h"
#include "editor/IObjectDrawer.h"

namespace Corvane::Designer {

namespace {

template <class T>
T* Make(const engine::Template& t, engine::GameObject* container) {
    if (!t || !container) return nullptr;
    engine::Transform* parent = container->transform();
    engine::GameObject* go =
        engine::Instantiate(t, parent->position(), engine::QuatIdentity(), parent);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

std::string FloorMapSerializer::SerializeScene() {
    return DataModel::SerializeFloorMap(currentFloorMapFile);
}

std::string FloorMapSerializer::SerializeEmpty(const std::string&) {
    return {};
}

bool FloorMapSerializer::IsSceneEmpty() const {
    return true;
}

DataModel::FloorMapV2 FloorMapSerializer::DeserializeToScene(const std::string& text) {
    currentFloorMapFile = DataModel::DeserializeFloorMapJsonFile(text);
    return currentFloorMapFile;
}

bool FloorMapSerializer::IsProjectCreatedOrOpened(bool) {
    return currentFloorMapFile.floors != nullptr;
}

ControlPointsController* FloorMapSerializer::CreateSequence() {
    return Make<ControlPointsController>(controlPointControllerPrefab,
                                         controlPointsContainer.get());
}

IObjectDrawer* FloorMapSerializer::CreateRoomController() {
    return Make<IObjectDrawer>(roomControllerPrefab, roomsContainer.get());
}

IObjectDrawer* FloorMapSerializer::CreateOutsideController() {
    return Make<IObjectDrawer>(outsideControllerPrefab, roomsContainer.get());
}

IObjectDrawer* FloorMapSerializer::CreateOpeningController() {
    return Make<IObjectDrawer>(openingControllerPrefab, openingsContainer.get());
}

void FloorMapSerializer::Clear(bool, bool, bool) {}

}  // namespace Corvane::Designer
