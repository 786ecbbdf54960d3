/*
 * Sorts the items of a floor by type and looks up floors by id. The stored type is free text, so
 * each query goes through GetItemType and ParseFloorMapItemType, which turn whatever is stored
 * into one of the five enum members. Results are copies of the records, but the lists inside them
 * are still shared with the project.
 */
#include "data/FloorMapRecords.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "data/RecordJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"

namespace Corvane::Designer::DataModel {

namespace {
// Indexed by the enum's value, so the order must match FloorMapItemType.
constexpr std::array<const char*, 5> kTypeNames{"Room", "Door", "Window", "Opening", "Outside"};

std::vector<FloorMapItem> SpacesOf(const List<FloorMapItem>& spaces,
                                   std::initializer_list<FloorMapItemType> types) {
    std::vector<FloorMapItem> out;
    if (!spaces) return out;
    for (const auto& item : *spaces) {
        // Without an object to look at, only the stored type counts, so an item with no type is
        // listed as a room.
        FloorMapItemType t = item.GetItemType(nullptr);
        if (std::find(types.begin(), types.end(), t) != types.end()) out.push_back(item);
    }
    return out;
}
}  // namespace

std::string FloorMapItemTypeName(FloorMapItemType type) {
    int value = static_cast<int>(type);
    return value >= 0 && value < static_cast<int>(kTypeNames.size()) ? kTypeNames[value]
                                                                     : std::to_string(value);
}

FloorMapItemType ParseFloorMapItemType(const std::optional<std::string>& text) {
    if (!text || text->empty()) return FloorMapItemType::Room;
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (*text == kTypeNames[i]) return static_cast<FloorMapItemType>(i);
    std::string_view s = *text;
    // std::from_chars accepts a minus sign but no plus, so "+3" is read as "3" and gives Opening.
    // A lone "+" leaves nothing to parse and ends as a room.
    if (s.front() == '+') s.remove_prefix(1);
    int value = -1;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be the number: "3x" stops early and "7" is outside the names, so both
    // become rooms.
    if (ec == std::errc() && end == s.data() + s.size() && value >= 0 &&
        value < static_cast<int>(kTypeNames.size()))
        return static_cast<FloorMapItemType>(value);
    return FloorMapItemType::Room;
}

FloorMapItemType FloorMapItem::GetItemType(const engine::GameObject* go) const {
    if ((type && !type->empty()) || !go) return ParseFloorMapItemType(type);
    std::string lower = go->name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Tested before "window", so an object named "WindowDoor" counts as a door.
    if (lower.find("door") != std::string::npos) return FloorMapItemType::Door;
    if (lower.find("window") != std::string::npos) return FloorMapItemType::Window;
    return FloorMapItemType::Room;
}

bool FloorMapItem::operator==(const FloorMapItem& other) const {
    return RecordJson::Equal(*this, other);
}

std::string FloorMapLevel::GenerateUniqueId() {
    if (!uniqueId || uniqueId->empty()) uniqueId = engine::NewGuid();
    return *uniqueId;
}

std::vector<FloorMapItem> FloorMapLevel::GetRoomSpaces() const {
    return SpacesOf(spaces, {FloorMapItemType::Room});
}

std::vector<FloorMapItem> FloorMapLevel::GetOutsideSpaces() const {
    return SpacesOf(spaces, {FloorMapItemType::Outside});
}

std::vector<FloorMapItem> FloorMapLevel::GetAllOpeningSpaces() const {
    return SpacesOf(spaces,
                    {FloorMapItemType::Window, FloorMapItemType::Door, FloorMapItemType::Opening});
}

bool FloorMapLevel::operator==(const FloorMapLevel& other) const {
    return RecordJson::Equal(*this, other);
}

// The empty level has no uniqueId, which is how callers recognise a failed search. A null id and
// an empty string are different ids here.
FloorMapLevel FloorMapV2::GetFloorMapLevelByUniqueId(const std::optional<std::string>& id) const {
    if (floors)
        for (const auto& level : *floors)
            if (level.uniqueId == id) return level;
    return {};
}

bool FloorMapV2::operator==(const FloorMapV2& other) const {
    return RecordJson::Equal(*this, other);
}

bool FloorMapV1::operator==(const FloorMapV1& other) const {
    return RecordJson::Equal(*this, other);
}

}  // namespace Corvane::Designer::DataModel
