#pragma once

#include <memory>
#include <string>

#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "data/InteriorRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class MeshCollider;
}

namespace Corvane::Designer {

// The materials, tiling and visibility of a building's exterior walls and roof. Visibility
// follows the R and E keys, the editor's actions and the application state: drawing hides the
// roof so the points under it show, the whole-building preview shows both, and a screenshot
// always sees the walls without the roof. Material names load from "ExteriorWall/" and "Roof/";
// a name that loads nothing leaves the surface as it was. Every field is optional.
class BuildingMaterialController : public engine::Behaviour {
  public:
    using TextureSetting = DataModel::TextureSetting;
    using MaterialPtr = std::shared_ptr<engine::Material>;

    engine::Ref<engine::MeshRenderer> exteriorWalls;
    engine::Ref<engine::MeshRenderer> roof;
    engine::Ref<engine::MeshCollider> exteriorWallsCol;
    engine::Ref<engine::MeshCollider> roofCol;
    TextureSetting roofTextureSetting;
    TextureSetting exteriorWallTextureSetting;
    bool areWallsDisplayed = true;
    bool areRoofsDisplayed = true;
    bool exteriorWallsEnabledBeforeScreenshot = false;
    bool roofEnabledBeforeScreenshot = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowExteriorWalls(bool show);
    void ShowRoof(bool active);
    void ToggleExteriorWalls();
    void ToggleRoof();

    void ApplyExteriorWallMaterial(const MaterialPtr& material);
    void ApplyExteriorWallMaterial(const std::string& matName);
    void ApplyExteriorWallMaterial(const TextureSetting& ts);
    void ApplyRoofMaterial(const MaterialPtr& material);
    void ApplyRoofMaterial(const std::string& matName);
    void ApplyRoofMaterial(const TextureSetting& ts);
    void ApplyExteriorWallTiling(float tiling);
    void ApplyRoofTiling(float tiling);
    TextureSetting GetExteriorWallsTextureSettings();
    TextureSetting GetRoofTextureSettings();

    DataModel::BuildingSetting GetBuildingSetting();
    void SetBuildingSetting(const DataModel::BuildingSetting& bs);

    void OnRequestButtonAction(Events::GameEditorEvents::Action action, bool active);
    void OnRenderForScreenshot(bool preRender);
    void OnAppStateChange(AppController::States state);

  private:
    bool subscribed_ = false;
};

}  // namespace Corvane::Designer
