#pragma once

#include <optional>
#include <string>

#include "data/FloorMapRecords.h"
#include "engine/math/Math.h"

namespace Corvane::Designer::DataModel {

struct TextureSetting {
    std::optional<std::string> materialName;
    float tiling = 0;

    TextureSetting() = default;
    TextureSetting(std::string name, float tiling_)
        : materialName(std::move(name)), tiling(tiling_) {}

    bool operator==(const TextureSetting& other) const = default;
};

// One placed module.
struct SceneObject {
    std::optional<std::string> prefabName;
    std::optional<std::string> materialVariantName;
    engine::Color colorVariant;
    engine::Vector3 position{0};
    engine::Vector3 rotation{0};  // degrees
    engine::Vector3 scale{0};

    bool operator==(const SceneObject& other) const = default;
};

// The materials of one room. A non-empty plain name wins over the texture setting of the same
// surface.
struct RoomSetting {
    int floorMapItemId = 0;  // the room's index among its siblings in the scene
    std::optional<std::string> wall;
    std::optional<std::string> floor;
    std::optional<std::string> ceiling;
    List<TextureSetting> separateWallTextureSettings;
    TextureSetting floorTextureSetting;
    TextureSetting ceilingTextureSetting;

    bool operator==(const RoomSetting& other) const;
};

// Exterior wall and roof materials.
struct BuildingSetting {
    std::optional<std::string> exteriorWallMat;
    std::optional<std::string> roofMat;
    TextureSetting roofTextureSetting;
    TextureSetting exteriorWallTextureSetting;

    bool operator==(const BuildingSetting& other) const = default;
};

struct InteriorLevel {
    std::optional<std::string> floorUniqueId;
    List<SceneObject> sceneObjects;
    List<RoomSetting> roomSettings;

    bool operator==(const InteriorLevel& other) const;
};

struct InteriorProjectV2 {
    std::optional<std::string> version;
    std::optional<std::string> title;
    std::optional<std::string> floorMapFile;
    List<InteriorLevel> floors;
    BuildingSetting settings;

    // The first level built on that floor, or an empty level (null id and lists).
    InteriorLevel GetInteriorLevelByUniqueId(const std::optional<std::string>& floorUniqueId) const;

    bool operator==(const InteriorProjectV2& other) const;
};

// Single-level texts of the first file version; read only.
struct InteriorProjectV1 {
    std::optional<std::string> title;
    std::optional<std::string> floorMapFile;
    List<SceneObject> sceneObjects;
    List<RoomSetting> roomSettings;
    BuildingSetting buildingSetting;
};

// A module category: the folder of its modules and the name shown for it. Read with the plain
// reader, where absent strings are empty rather than null.
struct InteriorCategory {
    std::string folder;
    std::string name;

    InteriorCategory() = default;
    InteriorCategory(std::string name_, std::string folder_)
        : folder(std::move(folder_)), name(std::move(name_)) {}

    bool operator==(const InteriorCategory& other) const = default;
};

struct InteriorCategories {
    List<InteriorCategory> folders;
};

}  // namespace Corvane::Designer::DataModel
