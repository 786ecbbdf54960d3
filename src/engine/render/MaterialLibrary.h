#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/PictureCache.h"

namespace engine {

class GameObject;
class Texture2D;

// One choice of the wall texture picker: a base colour picture, its normal map and a small
// picture for the button.
struct WallTextureSet {
    std::string name;
    std::shared_ptr<Texture2D> albedo;
    std::shared_ptr<Texture2D> normalMap;
    std::shared_ptr<Texture2D> icon;
};

// The built-in materials, addressed like resources: folder + name, "Wall/Plaster".
// Folders: "Wall/", "Floor/", "Outside/", "Ceiling/", "ExteriorWall/", "Roof/" for the building
// surfaces, "Materials/" for editor materials ("Materials/DashedLine", "Materials/OpeningLine",
// "Materials/Glass", ...). Their pictures come from ProceduralTextures and are made once, on
// first use. Get returns the shared material (changing it changes every user); Application::Reset
// puts fresh copies back so tests do not leak changes into each other.
class MaterialLibrary {
  public:
    // Layer numbers ApplyDefaults looks at (the scenes' layer table; the engine takes them as
    // plain numbers).
    static constexpr int FloorLayer = 9;
    static constexpr int WallLayer = 10;
    static constexpr int RoomBoxLayer = 12;
    static constexpr int CeilLayer = 14;
    static constexpr int ExteriorWallLayer = 17;
    static constexpr int RoofLayer = 18;
    static constexpr int OutsideLayer = 19;

    // Null for a path that names no material.
    static std::shared_ptr<Material> Get(const std::string& path);
    static bool Exists(const std::string& path) { return Get(path) != nullptr; }
    // Names (without the folder) of the materials in `folder` ("Wall/" or "Wall"), in order.
    static std::vector<std::string> List(const std::string& folder);
    // Adds or replaces a material under `path`.
    static void Register(const std::string& path, std::shared_ptr<Material> material);

    // The wall picker's choices, in button order.
    static const std::vector<WallTextureSet>& WallTextureSets();
    // The material the picker changes ("_BaseMap" and "_BumpMap"), shared by interior walls.
    static std::shared_ptr<Material> SharedWallMaterial();
    // The exterior wall picker's choices, in button order: brick first, the walls' default.
    static const std::vector<WallTextureSet>& ExteriorWallTextureSets();
    // The material of every exterior wall ("_BaseMap" and "_BumpMap"), changed by that picker.
    static std::shared_ptr<Material> SharedExteriorWallMaterial();
    // The shared roof material.
    static std::shared_ptr<Material> SharedRoofMaterial();

    // Gives every MeshRenderer under `root` (included) that has no material the default of its
    // object: by layer Wall -> the shared wall material (door leaves "Door", glass panes "Glass"
    // and "Handles" by object name), Floor -> "Floor/Wood", Ceil -> "Ceiling/Plaster",
    // ExteriorWall -> the shared exterior wall material, Roof -> the shared roof material, Outside
    // -> "Outside/Grass"; by tag ("Wall", "Floor", "Ceil", "ExteriorWall", "Roof", "Outside") for
    // other layers; else "Materials/Default". Renderers that have a material keep it.
    // Renderers on the RoomBox layer are switched off instead: a room's box is a picking volume
    // around the whole room, and drawn it would hide the room from inside and out.
    static void ApplyDefaults(GameObject* root);
    // The pictures of the exterior wall picker's choices, and those of the materials ApplyDefaults
    // gives a building: for a host without threads to make ahead, one at a time, what
    // PictureCache::Prepare would otherwise make all at once when they are first needed.
    static std::vector<PictureCache::Key> StartPictures();
    static std::vector<PictureCache::Key> DefaultPictures();
    // The default material ApplyDefaults would pick for this layer, tag and object name.
    static std::shared_ptr<Material> DefaultFor(int layer, const std::string& tag,
                                                const std::string& objectName);
};

}  // namespace engine
