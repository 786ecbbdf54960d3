#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/InteriorRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane::Designer {

// The materials and texture tiling of one room's floor, ceiling and walls (an outside area has
// a floor only), and their exchange with the saved room settings. Names load from the material
// folders "Floor/" (else "Outside/"), "Ceiling/" and "Wall/"; a name that loads nothing leaves the
// surface's material as it was. Scaling works on the renderer's own copy of its material, so one
// room's tiling never reaches another's.
class SpaceMaterialController : public engine::Behaviour {
  public:
    using TextureSetting = DataModel::TextureSetting;
    using MaterialPtr = std::shared_ptr<engine::Material>;

    // Renderers of the wall objects below `walls`, filled on first use (GetSeparateWall).
    std::vector<engine::Ref<engine::MeshRenderer>> separateWalls;
    engine::Ref<engine::MeshRenderer> walls;
    engine::Ref<engine::MeshRenderer> floor;
    engine::Ref<engine::MeshRenderer> ceiling;
    TextureSetting floorMapSetting;
    TextureSetting ceilingMatSetting;
    // Per wall, index = wall index; shared with the room settings handed out.
    DataModel::List<TextureSetting> separateWallMatSettings;

    void ApplyFloorMaterial(const MaterialPtr& material);
    void ApplyFloorMaterial(const TextureSetting& ts);
    void ApplyFloorTiling(float tiling);
    TextureSetting GetFloorTextureSettings();

    void ApplyCeilingMaterial(const MaterialPtr& material);
    void ApplyCeilingMaterial(const TextureSetting& ts);
    void ApplyCeilingTiling(float tiling);
    TextureSetting GetCeilingTextureSettings();

    // Every wall below the walls node.
    void ApplyInteriorWallMaterial(const MaterialPtr& material);
    void ApplyInteriorWallMaterial(int wallId, const MaterialPtr& material);
    void ApplyInteriorWallMaterial(int wallId, const TextureSetting& ts);
    void ApplyInteriorWallTiling(int wallId, float tiling);
    // Stores the tiling of every wall below the walls node; materials are not rescaled.
    void ApplyInteriorWallTiling(float tiling);
    TextureSetting GetInteriorWallTextureSettings(int wallId);
    // Entry wallId, the list grown with unnamed entries of tiling 1 to reach it.
    TextureSetting& GetWallTextureSetting(int wallId);
    void SetWallTextureSetting(int wallId, const TextureSetting& ts);
    void SetWallMaterialName(int wallId, const std::string& name);
    void SetWallMaterialTiling(int wallId, float tiling);
    // The renderer of wall `id`; throws std::out_of_range naming the id when there is none. The
    // list is filled once: walls created later are not found.
    engine::MeshRenderer* GetSeparateWall(int id);

    // Scales the interior texture properties of `material` to (tiling, tiling); null: nothing.
    static void SetScale(engine::Material* material, float tiling);

    DataModel::RoomSetting GetRoomSetting() const;
    void SetRoomSetting(const DataModel::RoomSetting& roomSetting);

  private:
    static void Scale(engine::MeshRenderer* renderer, float tiling);
};

}  // namespace Corvane::Designer
