#pragma once

#include <any>
#include <string>
#include <vector>

#include "data/IDataReader.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Corvane::Designer {

class FloorController;

// The scene side shared by the readers and the serializer: the storey containers they build
// floors in. The operations a reader must provide throw std::logic_error here.
class BaseReader : public engine::Behaviour, public IDataReader {
  public:
    // Every container made by CreateFloorContainer, in creation order; destroyed ones stay.
    std::vector<engine::Ref<engine::GameObject>> floorContainers;

    std::any DeserializeToScene(const std::string& text) override;
    std::string GetFolderName() const override;
    virtual void ReplaceAndLoad(const std::string& name, bool sendLoadedEvent);
    virtual void Unload();

    // A storey container at local height yPos under this object, from the
    // "Room/FloorController_Prefab" template, else the scene's "FloorContainer" object, else a
    // new empty one.
    FloorController* CreateFloorContainer(float yPos);

  protected:
    [[noreturn]] static void NotImplemented(const char* operation);
};

}  // namespace Corvane::Designer
