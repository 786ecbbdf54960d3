#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MaterialAlphaFade;

namespace engine {
class Material;
}

namespace Tovrin {
class CloseAll;
class PenalBehave;
class UIButton;
}  // namespace Tovrin

namespace Corvane::Designer {

// Switches the floor-plan screen between its views: the plan from above (blueprint), the 3D
// building seen from around it (fly-over), the walk through it in first person, and the
// presentation, where exterior walls and roof fade out with distance. Each operation applies its
// steps; the views themselves are not a stored state. Every field is optional.
class ViewManager : public engine::Behaviour {
  public:
    static inline engine::Ref<ViewManager> instance;

    // Made opaque white for the first-person view.
    std::vector<std::shared_ptr<engine::Material>> allMaterials;
    // The walk-through rig: the walker and its camera.
    engine::Ref<engine::GameObject> fpsObject;
    // The plan editor's own interface, hidden while walking.
    engine::Ref<engine::GameObject> CurrentCanvas;
    engine::Ref<Tovrin::CloseAll> closeall;
    engine::Ref<Tovrin::PenalBehave> viewPneal;
    engine::Ref<Tovrin::UIButton> wall, roof, bluePrintView;
    // The fading components of the presentation view; a destroyed one reads as null.
    std::vector<engine::Ref<MaterialAlphaFade>> materialAlphaFades;

    void Awake() override;
    void OnDestroy() override;

    void DisableWall();
    void EnableWall();
    void fpsView();
    void On3DView();
    void Disable3dView();
    void BLUEPRINTVIEW();
    void FLYOVERVIEW_ON();
    void FLYOVERVIEW_OFF();
    void PRESENTATION_ON();
    void PRESENTATION_OFF();

  private:
    void SetWallInteractable(bool on);
    // Every object tagged `tag` fades with the material its kind shares.
    void FadeTagged(const std::string& tag);
};

}  // namespace Corvane::Designer
