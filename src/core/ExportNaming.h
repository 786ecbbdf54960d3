#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Corvane::Designer {

// While it lives, the objects under a root that a model export shows carry the names of the
// plan items they were built from: a room, outside area or opening and everything below it
// ("Kitchen", "Kitchen Walls"), in the live editor (its drawers and their menu entries) and in
// the building preview (its floors and their plan data); a floor's furniture modules are named
// after their modules ("Sofa"). Items without a name take their type.
// The old names come back when it goes, so that the scene, which finds some objects by name,
// never sees the export's names.
class ExportNaming {
  public:
    explicit ExportNaming(engine::GameObject* root);
    ~ExportNaming();
    ExportNaming(const ExportNaming&) = delete;
    ExportNaming& operator=(const ExportNaming&) = delete;

  private:
    void NameTree(engine::GameObject* go, const std::string& name);

    std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>> old_;
};

}  // namespace Corvane::Designer
