#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace Corvane::Designer::DataModel {

// Lists in the project records are nullable and shared between copies of a record: copying a
// record copies its scalars, while both copies keep pointing at the same list.
template <class T>
using List = std::shared_ptr<std::vector<T>>;

template <class T>
List<T> MakeList(std::vector<T> items) {
    return std::make_shared<std::vector<T>>(std::move(items));
}
template <class T>
List<T> MakeList(std::initializer_list<T> items = {}) {
    return std::make_shared<std::vector<T>>(items);
}

// Element-wise comparison: two null lists are equal, a null list never equals an empty one.
template <class T>
bool ListsEqual(const List<T>& a, const List<T>& b) {
    if (!a || !b) return !a && !b;
    return *a == *b;
}

enum class FloorMapItemType : int { Room = 0, Door = 1, Window = 2, Opening = 3, Outside = 4 };

// "Room", "Door", ... for members; the decimal value for anything else.
std::string FloorMapItemTypeName(FloorMapItemType type);
// Exact member name, or the decimal value of a member; anything else is a room. Numbers outside
// the members are refused so that callers indexing by type never see an unknown value.
FloorMapItemType ParseFloorMapItemType(const std::optional<std::string>& text);

struct FloorMapItem {
    std::optional<std::string> type;
    std::optional<std::string> name;
    float width = 0;
    float height = 0;
    float ypos = 0;
    bool hasWindow = false;
    bool isOpen = false;
    float windowFrameSize = 0;
    float windowSizeH = 0;
    float windowSizeV = 0;
    int windowSubDivH = 0;
    int windowSubDivV = 0;
    List<engine::Vector3> normalizedPositions;
    List<engine::Vector3> directions;

    // The stored type when there is one (or when there is no object to look at); otherwise
    // guessed from the object's name: "door", then "window", else a room.
    FloorMapItemType GetItemType(const engine::GameObject* go) const;

    bool operator==(const FloorMapItem& other) const;
};

struct FloorMapLevel {
    std::optional<std::string> uniqueId;
    List<FloorMapItem> spaces;

    // Gives the floor a new GUID unless it already has a non-empty id; returns the id.
    std::string GenerateUniqueId();
    std::vector<FloorMapItem> GetRoomSpaces() const;
    std::vector<FloorMapItem> GetOutsideSpaces() const;
    // Doors, windows and openings.
    std::vector<FloorMapItem> GetAllOpeningSpaces() const;

    bool operator==(const FloorMapLevel& other) const;
};

// A wallsHeight of 0 means that no settings were stored.
struct BuildingSettings {
    float wallsHeight = 0;
    float doorsHeight = 0;
    float interiorWallThickness = 0;
    float exteriorWallThickness = 0;
    float windowsThickness = 0;
    float doorsThickness = 0;
    float roofThickness = 0;
    float roofOverhang = 0;
    int selectedTexture = 0;
    int roofType = 0;

    bool operator==(const BuildingSettings& other) const = default;
};

// The project. Null floors: no project has been created or opened yet.
struct FloorMapV2 {
    std::optional<std::string> version;
    List<FloorMapLevel> floors;
    BuildingSettings settings;

    // The first floor with that id (a null id finds a floor without one), or an empty level.
    FloorMapLevel GetFloorMapLevelByUniqueId(const std::optional<std::string>& id) const;

    bool operator==(const FloorMapV2& other) const;
};

// Single-floor texts of the first file version; read only.
struct FloorMapV1 {
    List<FloorMapItem> spaces;
    BuildingSettings settings;

    bool operator==(const FloorMapV1& other) const;
};

}  // namespace Corvane::Designer::DataModel
