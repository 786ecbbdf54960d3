/*
 * Keeps the look of the building's two outer surfaces, the exterior walls and the roof: whether
 * each is shown, and its material and tiling. Keys, button actions and state changes all end in
 * ShowExteriorWalls and ShowRoof, which record the wish in a flag and switch renderer and collider
 * together. The material calls, whatever form they take, end in one helper that loads the material
 * and stores what was applied. Those stored settings are what the getters give out and what
 * SetBuildingSetting replaces.
 */
#include "building/BuildingMaterialController.h"

#include "core/RCLogger.h"
#include "editor/RCInputs.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MaterialLibrary.h"

namespace Corvane::Designer {

using engine::MaterialLibrary;
using Events::GameEditorEvents;
using Action = GameEditorEvents::Action;
using States = AppController::States;

namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

bool HasName(const DataModel::TextureSetting& ts) {
    return ts.materialName && !ts.materialName->empty();
}

bool NonEmpty(const std::optional<std::string>& s) {
    return s && !s->empty();
}

// A tiling never set reads as 1, and is stored so.
DataModel::TextureSetting TilingOrOne(DataModel::TextureSetting& ts) {
    if (ts.tiling == 0) ts.tiling = 1;
    return ts;
}

// The collider follows the renderer, so that a hidden surface does not catch physics queries.
// Either may be missing.
void Show(engine::MeshRenderer* renderer, engine::MeshCollider* collider, bool show) {
    if (renderer) renderer->SetEnabled(show);
    if (collider) collider->SetEnabled(show);
}

// Loads `folder` + the setting's name onto `renderer`: a given tiling wins, else the stored one,
// else 1. A name that loads nothing changes nothing.
void Apply(const std::string& folder, const DataModel::TextureSetting& ts,
           engine::MeshRenderer* renderer, DataModel::TextureSetting& stored) {
    std::shared_ptr<engine::Material> m =
        MaterialLibrary::Get(folder + ts.materialName.value_or(""));
    // Checked before anything is stored, so that the stored setting keeps naming a material that
    // did load.
    if (!m) return;
    stored.materialName = ts.materialName;
    // A tiling of 0 means none was given: 0 over a stored 2 keeps 2, and 0 over a stored 0 gives
    // 1.
    const float tiling = ts.tiling > 0 ? ts.tiling : stored.tiling > 0 ? stored.tiling : 1.0f;
    stored.tiling = tiling;
    // The setting is stored even without a renderer, so the getters still report it.
    if (!renderer) return;
    // Must come before material() is asked for the copy, or the scale would go to a copy of the
    // former material.
    renderer->SetSharedMaterial(m);
    // The renderer's own copy: one building's tiling never reaches another's.
    if (auto own = renderer->material()) own->SetMainTextureScale({tiling, tiling});
}

// Does nothing without a renderer or a material; the callers store the tiling all the same.
void Tile(engine::MeshRenderer* renderer, float tiling) {
    if (auto own = renderer ? renderer->material() : nullptr)
        own->SetMainTextureScale({tiling, tiling});
}

}  // namespace

void BuildingMaterialController::Start() {
    GameEditorEvents::OnRequestButtonAction.Add(this,
                                                &BuildingMaterialController::OnRequestButtonAction);
    GameEditorEvents::OnRenderForScreenshot.Add(this,
                                                &BuildingMaterialController::OnRenderForScreenshot);
    AppController::OnAppStateChange.Add(this, &BuildingMaterialController::OnAppStateChange);
    subscribed_ = true;
    // The editor starts on the plan, which the shell would cover; a finished building shows whole.
    const AppController* app = AppController::Instance;
    // Without an AppController, too, both surfaces start hidden.
    const bool whole =
        app && (app->State() == States::PreviewBuilding || app->State() == States::PlayMode);
    ShowExteriorWalls(whole);
    ShowRoof(whole);
}

void BuildingMaterialController::Update() {
    // Letters typed into a text field must not switch walls or roof.
    if (RCInputs::TextFieldHasFocus()) return;
    if (RCInputs::ToggleExteriorWalls()) ToggleExteriorWalls();
    if (RCInputs::ToggleRoof()) ToggleRoof();
}

void BuildingMaterialController::OnDestroy() {
    // Destroyed before its Start, the component has no handlers to take back.
    if (!subscribed_) return;
    GameEditorEvents::OnRequestButtonAction.Remove(
        this, &BuildingMaterialController::OnRequestButtonAction);
    GameEditorEvents::OnRenderForScreenshot.Remove(
        this, &BuildingMaterialController::OnRenderForScreenshot);
    AppController::OnAppStateChange.Remove(this, &BuildingMaterialController::OnAppStateChange);
    subscribed_ = false;
}

void BuildingMaterialController::ShowExteriorWalls(bool show) {
    RCLogger::Log(std::string("Show Ext Walls show:") + TrueFalse(show),
                  RCLogger::LogCategory::Building);
    // Toggles flip this flag and not the renderer's state, which a screenshot changes for a while.
    areWallsDisplayed = show;
    Show(exteriorWalls.get(), exteriorWallsCol.get(), show);
}

void BuildingMaterialController::ShowRoof(bool active) {
    RCLogger::Log(std::string("Show Roof show:") + TrueFalse(active),
                  RCLogger::LogCategory::Building);
    areRoofsDisplayed = active;
    Show(roof.get(), roofCol.get(), active);
}

void BuildingMaterialController::ToggleExteriorWalls() {
    ShowExteriorWalls(!areWallsDisplayed);
}

void BuildingMaterialController::ToggleRoof() {
    ShowRoof(!areRoofsDisplayed);
}

// Drawing hides only the roof and leaves the exterior walls as they were; states other than these
// two change neither surface.
void BuildingMaterialController::OnAppStateChange(States state) {
    if (state == States::Draw) {
        ShowRoof(false);
    } else if (state == States::PreviewBuilding) {
        ShowRoof(true);
        ShowExteriorWalls(true);
    }
}

// The toggle actions ignore `active`; only the two Show actions take their state from it.
void BuildingMaterialController::OnRequestButtonAction(Action action, bool active) {
    switch (action) {
        case Action::ToggleExteriorWalls:
            ToggleExteriorWalls();
            break;
        case Action::ToggleRoof:
            ToggleRoof();
            break;
        case Action::ShowExteriorWalls:
            ShowExteriorWalls(active);
            break;
        case Action::ShowRoof:
            ShowRoof(active);
            break;
        default:
            break;
    }
}

void BuildingMaterialController::OnRenderForScreenshot(bool preRender) {
    RCLogger::Log(std::string("OnRenderForScreenshot preRender:") + TrueFalse(preRender),
                  RCLogger::LogCategory::Screenshot);
    // Only the renderers: the display flags and colliders stay as the user left them.
    if (preRender) {
        // Saved before the renderers are switched for the shot, which has the exterior walls but
        // no roof. The calls must come in pairs: a second one with preRender true would save the
        // shot's own state over the real one.
        exteriorWallsEnabledBeforeScreenshot = exteriorWalls && exteriorWalls->enabled();
        roofEnabledBeforeScreenshot = roof && roof->enabled();
        if (exteriorWalls) exteriorWalls->SetEnabled(true);
        if (roof) roof->SetEnabled(false);
    } else {
        if (exteriorWalls) exteriorWalls->SetEnabled(exteriorWallsEnabledBeforeScreenshot);
        if (roof) roof->SetEnabled(roofEnabledBeforeScreenshot);
    }
}

void BuildingMaterialController::ApplyExteriorWallMaterial(const MaterialPtr& material) {
    // A tiling of 0 keeps the stored one, so picking another material does not undo the user's
    // scale.
    if (material) ApplyExteriorWallMaterial(TextureSetting(material->name, 0.0f));
}

void BuildingMaterialController::ApplyExteriorWallMaterial(const std::string& matName) {
    // A bare wall name also sets the tiling to 1, whatever was stored.
    ApplyExteriorWallMaterial(TextureSetting(matName, 1.0f));
}

void BuildingMaterialController::ApplyExteriorWallMaterial(const TextureSetting& ts) {
    // The folder is put in front of the name, so "Brick" is looked up as "ExteriorWall/Brick"; the
    // stored setting keeps the bare name.
    Apply("ExteriorWall/", ts, exteriorWalls.get(), exteriorWallTextureSetting);
}

void BuildingMaterialController::ApplyRoofMaterial(const MaterialPtr& material) {
    if (material) ApplyRoofMaterial(TextureSetting(material->name, 0.0f));
}

void BuildingMaterialController::ApplyRoofMaterial(const std::string& matName) {
    // Unlike the walls' form with a bare name, this passes 0 and so keeps the roof's stored
    // tiling.
    ApplyRoofMaterial(TextureSetting(matName, 0.0f));
}

void BuildingMaterialController::ApplyRoofMaterial(const TextureSetting& ts) {
    Apply("Roof/", ts, roof.get(), roofTextureSetting);
}

// Rescales the material already on the walls without loading one. The value is taken as given,
// with no falling back to the stored tiling.
void BuildingMaterialController::ApplyExteriorWallTiling(float tiling) {
    Tile(exteriorWalls.get(), tiling);
    exteriorWallTextureSetting.tiling = tiling;
}

void BuildingMaterialController::ApplyRoofTiling(float tiling) {
    Tile(roof.get(), tiling);
    roofTextureSetting.tiling = tiling;
}

DataModel::TextureSetting BuildingMaterialController::GetExteriorWallsTextureSettings() {
    return TilingOrOne(exteriorWallTextureSetting);
}

DataModel::TextureSetting BuildingMaterialController::GetRoofTextureSettings() {
    return TilingOrOne(roofTextureSetting);
}

DataModel::BuildingSetting BuildingMaterialController::GetBuildingSetting() {
    DataModel::BuildingSetting bs;
    bs.exteriorWallMat = "";
    bs.roofMat = "";
    // Works on the member itself, so asking for the settings also turns a stored tiling of 0 into
    // 1.
    bs.exteriorWallTextureSetting = TilingOrOne(exteriorWallTextureSetting);
    bs.roofTextureSetting = TilingOrOne(roofTextureSetting);
    return bs;
}

// The two surfaces are decided apart, and one given neither a plain name nor a named setting keeps
// what it has. A winning plain name drops the whole setting beside it, tiling included: "Brick"
// next to a wall setting "Stone" with tiling 3 gives Brick at tiling 1.
void BuildingMaterialController::SetBuildingSetting(const DataModel::BuildingSetting& bs) {
    // A plain name wins over the texture setting of the same surface.
    if (NonEmpty(bs.exteriorWallMat))
        ApplyExteriorWallMaterial(*bs.exteriorWallMat);
    else if (HasName(bs.exteriorWallTextureSetting))
        ApplyExteriorWallMaterial(bs.exteriorWallTextureSetting);
    if (NonEmpty(bs.roofMat))
        ApplyRoofMaterial(*bs.roofMat);
    else if (HasName(bs.roofTextureSetting))
        ApplyRoofMaterial(bs.roofTextureSetting);
}

}  // namespace Corvane::Designer
