#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/Layers.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/geometry/Ray.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "interior/ModuleController.h"
#include "interior/ModuleFootprint.h"

namespace Tovrin {

// The placement tool of the interior scene: a finger or the left button that goes down on a
// module selects it (outlined) and drags it over the floor (ghosted while it moves); at every
// step the module is snapped, and where it is let go its joints that meet other modules' free
// joints are taken. A tap elsewhere in the scene clears the selection; pointers that go down over
// the interface are left to it. The camera does not move while a module is dragged.
//
// Snapping order, for the module put at the pointer with the turn it had: face to face with a
// free "FJoint", else side by side with a free joint (either only when the module stays inside
// its room), else its back against a wall within reach; then it is kept inside its room, and a
// free module on the grid snaps to gridStep.
class ModulePlacement : public engine::Behaviour {
  public:
    enum class Snap { Free, Facing, Side, Wall };

    static inline engine::Ref<ModulePlacement> instance;

    // The camera whose rays pick and drag; unset, the main camera.
    engine::Ref<engine::Camera> viewCamera;
    int moduleMask = Corvane::Designer::Layers::ModuleMask;
    int wallMask = Corvane::Designer::Layers::WallMask;
    int jointMask = Corvane::Designer::Layers::JoinMask;
    // How near the middle of a module's back must come to a wall, and its joints to another
    // module's joints, to snap (metres).
    float wallDetectionRadius = 0.5f;
    float jointDetectionRadius = 0.3f;
    float angleToAvoidWall = 45.0f;
    float gridStep = 0.05f;
    // How far apart the spots tried for a module from the catalogue lie (metres).
    float freeSpotStep = 0.1f;
    // The look of a dragged module; made on first use when unset.
    std::shared_ptr<engine::Material> ghostMaterial;
    float ghostAlpha = 0.45f;

    engine::Ref<Corvane::Designer::ModuleController> selected;
    // Raised when a dragged module was let go, with the module.
    engine::Event<Corvane::Designer::ModuleController*> OnModulePlaced;
    // Raised when the selection changed (null: none).
    engine::Event<Corvane::Designer::ModuleController*> OnSelectionChanged;

    void Awake() override;
    // Modules that came in standing at each other's joints take them.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Moves the module to `floorPoint` (y ignored) keeping its turn, and snaps it.
    Snap SnapModule(engine::Transform* module, engine::Vector3 floorPoint) const;
    // A module added to the scene at `floorPoint`: snapped and its meeting joints taken.
    Snap Place(Corvane::Designer::ModuleController* module, engine::Vector3 floorPoint);
    // A module added to the scene near `floorPoint`, turned as it came: snapped as a drag would
    // snap it, on the free spot nearest to that point where it stands wholly in a room and
    // overlaps no other module, preferring spots that the camera sees over the walls. With the
    // rooms full it is placed at the point of a room nearest to `floorPoint`, over what stands
    // there.
    Snap PlaceOnFreeSpot(Corvane::Designer::ModuleController* module, engine::Vector3 floorPoint);
    // Turns the module about its origin by `degrees`, clockwise seen from above, and keeps it in
    // its room; its joints are taken anew.
    void Turn(Corvane::Designer::ModuleController* module, float degrees);
    // Takes the module out of the scene at once (gone at the end of the frame), freeing the
    // joints it held; a selected or dragged module is let go first.
    void Remove(Corvane::Designer::ModuleController* module);

    void Select(Corvane::Designer::ModuleController* module);
    // Starts dragging `module` from the floor point under the pointer.
    void BeginDrag(Corvane::Designer::ModuleController* module, engine::Vector3 floorPoint);
    void DragTo(engine::Vector3 floorPoint);
    void EndDrag();
    Corvane::Designer::ModuleController* dragged() const { return dragged_.get(); }
    Snap lastSnap() const { return lastSnap_; }

    // The module whose meshes the ray meets first, or null.
    Corvane::Designer::ModuleController* PickModule(const engine::Ray& ray) const;
    // Where the ray meets the floor (y = 0), if it does.
    static std::optional<engine::Vector3> FloorPoint(const engine::Ray& ray);

    // Frees the joints the module took and the other modules' joints taken by it.
    static void ReleaseJoints(Corvane::Designer::ModuleController* module);
    // Takes the module's joints that lie on other modules' free joints, and theirs.
    void TakeMeetingJoints(Corvane::Designer::ModuleController* module) const;

  private:
    // The search of the public PlaceOnFreeSpot among the spots within `within` of `floorPoint`;
    // none, with the module back as it came, when no spot will do.
    std::optional<Snap> PlaceOnFreeSpot(Corvane::Designer::ModuleController* module,
                                        engine::Vector3 floorPoint,
                                        const std::vector<ModuleFootprint>& others, float within);

    struct Pointer {
        bool down = false, held = false, up = false;
        engine::Vector2 position{0.0f};
    };
    Pointer ReadPointer();
    engine::Camera* ViewCamera() const;
    void SetCameraLocked(bool locked);

    engine::Ref<Corvane::Designer::ModuleController> dragged_;
    engine::Vector3 grabOffset_{0.0f};
    Snap lastSnap_ = Snap::Free;
    // The finger followed (none: -2), or the mouse (-1).
    int pointerId_ = -2;
    bool pointerOverInterface_ = false;
    bool pointerMoved_ = false;
    engine::Vector2 pressedAt_{0.0f};
    bool cameraLocked_ = false;
};

}  // namespace Tovrin
