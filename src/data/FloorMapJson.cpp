#include "data/FloorMapJson.h"

#include "data/RecordJson.h"
#include "engine/core/Guid.h"

namespace Corvane::Designer::DataModel {

FloorMapV2 DeserializeFloorMapJsonFile(const std::string& text, UpgradedFloorId floorId) {
    std::optional<JsonNode> document = ParseJson(text);
    // A text with no value at all ("", white space, null) is the empty project.
    if (!document || document->kind == JsonNode::Kind::Null) return {};

    RecordJson::Reader reader(/*ignoreCase=*/true);
    FloorMapV2 map;
    reader.ReadDocument(*document, map);
    if (map.floors && !map.floors->empty()) return map;

    // No floors: a single-floor text of the first version.
    FloorMapV1 old;
    reader.ReadDocument(*document, old);
    FloorMapLevel level;
    level.uniqueId = floorId == UpgradedFloorId::NewGuid ? engine::NewGuid() : "";
    level.spaces = old.spaces;
    FloorMapV2 upgraded;
    upgraded.version = "v2";
    upgraded.floors = MakeList<FloorMapLevel>({level});
    upgraded.settings = old.settings;
    return upgraded;
}

std::string SerializeFloorMap(const FloorMapV2& floorMap) {
    JsonTextWriter writer;
    RecordJson::Write(writer, floorMap);
    return writer.Text();
}

}  // namespace Corvane::Designer::DataModel
