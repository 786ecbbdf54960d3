#pragma once

#include <string>
#include <vector>

#include "data/InteriorRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/Paths.h"

namespace Tovrin {

// The furniture of one floor of a project in the interior scene: the modules under `modules`,
// kept in the project's interior file "Interior/<project>.json" with one level per floor. Levels
// of the other floors are kept as they were read.
//
// Modules that stand in no room of the floor (their room was deleted or changed in the editor)
// are kept where they are and marked: a red frame on the floor around them, there until they
// stand in a room again.
class InteriorFurniture : public engine::Behaviour {
  public:
    static constexpr const char* kOutsideMarkName = "OutsideRoomMark";

    std::string projectName;
    std::string floorUniqueId;
    engine::Ref<engine::Transform> modules;
    // The plan has this floor only: a level saved under another id (a plan of the first file
    // version gets a new floor id each time it is read) is still this floor's.
    bool onlyFloor = false;
    // The floor's rooms, as outlines in the x-z plane.
    engine::Paths2 rooms;

    // A copy of the module's template standing at `position` on the floor, its front towards
    // `facing` (ignored when level with it); null for a module without a template.
    engine::GameObject* Add(const std::string& prefab, const engine::Vector3& position,
                            const engine::Vector3& facing);
    // Another copy of the module's template, turned and scaled as the module is and standing
    // where it stands; null without a template.
    engine::GameObject* Copy(const engine::GameObject& module);
    // The module of a saved record, where and as it was saved; null without a template.
    engine::GameObject* Spawn(const Corvane::Designer::DataModel::SceneObject& saved);

    // Reads the interior file and puts this floor's furniture in the scene. False when the
    // project has no interior file yet (nothing is put) or it does not read (logged).
    bool Load();
    // Writes this floor's furniture into the interior file; true when written. A failed write
    // shows the save system's alert.
    bool Save();
    bool HasUnsavedChanges() const;

    // The furniture in the scene now, in the file's form.
    Corvane::Designer::DataModel::InteriorLevel CurrentLevel() const;
    std::vector<engine::GameObject*> Modules() const;
    // Whether the module's origin lies in one of `rooms`.
    bool StandsInARoom(const engine::GameObject& module) const;
    // Adds or removes the outside mark of every module; returns how many are outside.
    int UpdateMarks();

    void LateUpdate() override;

  private:
    std::string FileText() const;
    // The level of this floor in the file, or null.
    const Corvane::Designer::DataModel::InteriorLevel* FindLevel(
        const Corvane::Designer::DataModel::InteriorProjectV2& project) const;

    Corvane::Designer::DataModel::InteriorProjectV2 project_;
    std::string savedText_;
};

}  // namespace Tovrin
