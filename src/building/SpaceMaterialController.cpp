/*
 * Applies materials and tiling to a room's surfaces and keeps a matching texture setting for each,
 * so that the look can be saved and restored. Floor and ceiling have one setting each, while walls
 * are addressed by index, both in the renderer list and in the settings list. SetRoomSetting
 * drives the apply methods from a saved record, and GetRoomSetting packs the current settings into
 * one. Wall settings grow on demand, but wall renderers must exist, otherwise GetSeparateWall
 * throws.
 */
#include "building/SpaceMaterialController.h"

#include <stdexcept>

#include "core/RCLogger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialLibrary.h"

namespace Corvane::Designer {

using engine::MaterialLibrary;

namespace {
bool HasName(const DataModel::TextureSetting& ts) {
    return ts.materialName && !ts.materialName->empty();
}

std::string NameOf(const DataModel::TextureSetting& ts) {
    return ts.materialName.value_or("");
}

bool NonEmpty(const std::optional<std::string>& s) {
    return s && !s->empty();
}

// A tiling never set reads as 1, and is stored so.
DataModel::TextureSetting TilingOrOne(DataModel::TextureSetting& ts) {
    if (ts.tiling == 0) ts.tiling = 1;
    return ts;
}
}  // namespace

// A tiling of 2 repeats each of these textures twice in both directions. They are scaled together
// so that bumps, gloss and occlusion stay lined up with the main texture.
void SpaceMaterialController::SetScale(engine::Material* material, float tiling) {
    if (!material) return;
    for (const char* property : {"_MainTex", "_MetallicGlossMap", "_BumpMap", "_OcclusionMap",
                                 "_EmissionMap", "_DetailNormalMap"})
        material->SetTextureScale(property, {tiling, tiling});
}

void SpaceMaterialController::Scale(engine::MeshRenderer* renderer, float tiling) {
    if (renderer) SetScale(renderer->material().get(), tiling);
}

void SpaceMaterialController::ApplyFloorMaterial(const MaterialPtr& material) {
    if (!material || !floor) return;
    floor->SetSharedMaterial(material);
    // Scaling must follow the material change, as it works on the material the renderer holds at
    // that moment. The stored tiling is carried over to the new material.
    Scale(floor.get(), floorMapSetting.tiling);
    floorMapSetting.materialName = material->name;
}

void SpaceMaterialController::ApplyFloorMaterial(const TextureSetting& ts) {
    MaterialPtr m = MaterialLibrary::Get("Floor/" + NameOf(ts));
    // The outside folder is tried only when the floor folder has no material of that name, so a
    // name present in both gives the floor one.
    if (!m) m = MaterialLibrary::Get("Outside/" + NameOf(ts));
    if (m && floor) floor->SetSharedMaterial(m);
    Scale(floor.get(), ts.tiling);
    // The setting is stored even when no material was loaded or there is no floor renderer, so the
    // requested name is kept for the next save.
    floorMapSetting = ts;
}

void SpaceMaterialController::ApplyFloorTiling(float tiling) {
    floorMapSetting.tiling = tiling;
    Scale(floor.get(), tiling);
}

DataModel::TextureSetting SpaceMaterialController::GetFloorTextureSettings() {
    return TilingOrOne(floorMapSetting);
}

void SpaceMaterialController::ApplyCeilingMaterial(const MaterialPtr& material) {
    if (!material || !ceiling) return;
    ceiling->SetSharedMaterial(material);
    ceilingMatSetting.materialName = material->name;
}

void SpaceMaterialController::ApplyCeilingMaterial(const TextureSetting& ts) {
    if (MaterialPtr m = MaterialLibrary::Get("Ceiling/" + NameOf(ts)); m && ceiling)
        ceiling->SetSharedMaterial(m);
    Scale(ceiling.get(), ts.tiling);
    // As with the floor, the requested setting is kept whether or not its material could be
    // loaded.
    ceilingMatSetting = ts;
}

void SpaceMaterialController::ApplyCeilingTiling(float tiling) {
    Scale(ceiling.get(), tiling);
    ceilingMatSetting.tiling = tiling;
}

DataModel::TextureSetting SpaceMaterialController::GetCeilingTextureSettings() {
    return TilingOrOne(ceilingMatSetting);
}

void SpaceMaterialController::ApplyInteriorWallMaterial(const MaterialPtr& material) {
    // Without a walls node the count is 0 and nothing is applied. The count comes from direct
    // children, while the renderers come from GetSeparateWall, so each child index needs a
    // renderer there.
    const int count = walls ? walls->transform()->childCount() : 0;
    for (int i = 0; i < count; ++i) ApplyInteriorWallMaterial(i, material);
}

void SpaceMaterialController::ApplyInteriorWallMaterial(int wallId, const MaterialPtr& material) {
    if (!material) return;
    // The renderer is fetched first because a missing wall throws, which leaves the stored names
    // untouched.
    GetSeparateWall(wallId)->SetSharedMaterial(material);
    SetWallMaterialName(wallId, material->name);
}

void SpaceMaterialController::ApplyInteriorWallMaterial(int wallId, const TextureSetting& ts) {
    MaterialPtr m = MaterialLibrary::Get("Wall/" + NameOf(ts));
    // Unlike the floor and ceiling, a wall whose material does not load keeps its old stored
    // setting too.
    if (!m) return;
    engine::MeshRenderer* wall = GetSeparateWall(wallId);
    wall->SetSharedMaterial(m);
    Scale(wall, ts.tiling);
    SetWallTextureSetting(wallId, ts);
}

void SpaceMaterialController::ApplyInteriorWallTiling(int wallId, float tiling) {
    // Throws for an unknown wall before the new tiling is stored.
    Scale(GetSeparateWall(wallId), tiling);
    SetWallMaterialTiling(wallId, tiling);
}

void SpaceMaterialController::ApplyInteriorWallTiling(float tiling) {
    const int count = walls ? walls->transform()->childCount() : 0;
    for (int i = 0; i < count; ++i) SetWallMaterialTiling(i, tiling);
}

DataModel::TextureSetting SpaceMaterialController::GetInteriorWallTextureSettings(int wallId) {
    return GetWallTextureSetting(wallId);
}

DataModel::TextureSetting& SpaceMaterialController::GetWallTextureSetting(int wallId) {
    // A negative id would skip the growth loop and turn into a huge index in the cast below.
    if (wallId < 0) throw std::out_of_range("wall id " + std::to_string(wallId) + " is negative");
    if (!separateWallMatSettings) separateWallMatSettings = DataModel::MakeList<TextureSetting>();
    TextureSetting unnamed;
    unnamed.tiling = 1.0f;
    // For wallId 2 and an empty list, three entries are added and the last is returned. The
    // reference points into the list, so it must not be held across a call that may grow it.
    while (static_cast<int>(separateWallMatSettings->size()) <= wallId)
        separateWallMatSettings->push_back(unnamed);
    return (*separateWallMatSettings)[static_cast<size_t>(wallId)];
}

void SpaceMaterialController::SetWallTextureSetting(int wallId, const TextureSetting& ts) {
    GetWallTextureSetting(wallId) = ts;
}

void SpaceMaterialController::SetWallMaterialName(int wallId, const std::string& name) {
    GetWallTextureSetting(wallId).materialName = name;
}

void SpaceMaterialController::SetWallMaterialTiling(int wallId, float tiling) {
    GetWallTextureSetting(wallId).tiling = tiling;
}

engine::MeshRenderer* SpaceMaterialController::GetSeparateWall(int id) {
    if (separateWalls.empty() && walls) {
        // The walls node's own renderer is left out so that it does not take an index and shift
        // the walls behind it.
        engine::MeshRenderer* own = walls.get();
        for (auto* r : walls->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
            if (r != own) separateWalls.emplace_back(r);
    }
    // An entry whose renderer reference no longer holds counts as missing and ends in the
    // exception, just like an index outside the list.
    if (id >= 0 && id < static_cast<int>(separateWalls.size()) && separateWalls[id])
        return separateWalls[static_cast<size_t>(id)].get();
    throw std::out_of_range("Trying to allocate a material to wall id:" + std::to_string(id) +
                            " but this wall cannot be found");
}

DataModel::RoomSetting SpaceMaterialController::GetRoomSetting() const {
    DataModel::RoomSetting s;
    // The id is this object's position among its siblings, so reordering them changes which item
    // the record belongs to.
    s.floorMapItemId = transform()->GetSiblingIndex();
    // The plain names stay empty because the texture settings below carry the names, and
    // SetRoomSetting prefers those.
    s.wall = std::string();
    s.floor = std::string();
    s.ceiling = std::string();
    s.separateWallTextureSettings = separateWallMatSettings;
    s.floorTextureSetting = floorMapSetting;
    s.ceilingTextureSetting = ceilingMatSetting;
    return s;
}

void SpaceMaterialController::SetRoomSetting(const DataModel::RoomSetting& roomSetting) {
    RCLogger::Log(
        "SetRoomSetting " + roomSetting.wall.value_or("") + " " + roomSetting.floor.value_or(""),
        RCLogger::LogCategory::Interior);
    // A named texture setting wins over the plain floor name, which carries no tiling of its own
    // and is therefore applied with tiling 1.
    if (HasName(roomSetting.floorTextureSetting))
        ApplyFloorMaterial(roomSetting.floorTextureSetting);
    else if (NonEmpty(roomSetting.floor))
        ApplyFloorMaterial(TextureSetting(*roomSetting.floor, 1.0f));

    // A per-wall list with entries takes precedence, and the single wall name is then not
    // consulted.
    const auto& perWall = roomSetting.separateWallTextureSettings;
    if (perWall && !perWall->empty()) {
        // A copy: the list may be this controller's own, which applying rewrites.
        const std::vector<TextureSetting> entries = *perWall;
        // Entry i goes to wall i. An entry whose material loads needs that wall to exist, because
        // GetSeparateWall throws otherwise.
        for (size_t i = 0; i < entries.size(); ++i)
            ApplyInteriorWallMaterial(static_cast<int>(i), entries[i]);
    } else if (NonEmpty(roomSetting.wall)) {
        if (MaterialPtr m = MaterialLibrary::Get("Wall/" + *roomSetting.wall))
            ApplyInteriorWallMaterial(m);
    }

    if (HasName(roomSetting.ceilingTextureSetting))
        ApplyCeilingMaterial(roomSetting.ceilingTextureSetting);
    else if (NonEmpty(roomSetting.ceiling))
        if (MaterialPtr m = MaterialLibrary::Get("Ceiling/" + *roomSetting.ceiling))
            ApplyCeilingMaterial(m);
}

}  // namespace Corvane::Designer
