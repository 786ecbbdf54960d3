/*
 * Compares interior records and converts them between text and memory. Reading goes from the text
 * to a JsonNode tree and from there, through RecordJson, into a record; writing hands the record
 * to RecordJson with a JsonTextWriter. Callers get the v2 record whichever file version the text
 * has.
 */
#include "data/InteriorRecords.h"

#include "data/InteriorJson.h"
#include "data/RecordJson.h"

namespace Corvane::Designer::DataModel {

// This record, InteriorLevel and InteriorProjectV2 hold lists and are compared through RecordJson,
// unlike the flat records, whose comparison is defaulted in the header.
bool RoomSetting::operator==(const RoomSetting& other) const {
    return RecordJson::Equal(*this, other);
}

bool InteriorLevel::operator==(const InteriorLevel& other) const {
    return RecordJson::Equal(*this, other);
}

bool InteriorProjectV2::operator==(const InteriorProjectV2& other) const {
    return RecordJson::Equal(*this, other);
}

// A null id is matched too: it finds the first level without a floor id, such as the one made from
// a single-level text. The level is returned by value, so changing it leaves the project as it is.
InteriorLevel InteriorProjectV2::GetInteriorLevelByUniqueId(
    const std::optional<std::string>& floorUniqueId) const {
    if (floors)
        for (const auto& level : *floors)
            if (level.floorUniqueId == floorUniqueId) return level;
    return {};
}

std::optional<InteriorProjectV2> DeserializeInteriorJsonFile(const std::string& text) {
    std::optional<JsonNode> document = ParseJson(text);
    // A text that consists of the literal null counts as empty.
    if (!document || document->kind == JsonNode::Kind::Null) return std::nullopt;

    RecordJson::Reader reader(/*ignoreCase=*/true);
    InteriorProjectV2 project;
    reader.ReadDocument(*document, project);
    if (project.floors && !project.floors->empty()) return project;

    // No levels: a single-level text of the first version.
    InteriorProjectV1 old;
    // The same tree is read a second time, now into the older record, so the text is parsed only
    // once.
    reader.ReadDocument(*document, old);
    InteriorLevel level;
    level.sceneObjects = old.sceneObjects;
    level.roomSettings = old.roomSettings;
    InteriorProjectV2 upgraded;
    upgraded.version = "v2";
    upgraded.title = old.title;
    upgraded.floorMapFile = old.floorMapFile;
    upgraded.floors = MakeList<InteriorLevel>({level});
    upgraded.settings = old.buildingSetting;
    return upgraded;
}

std::string SerializeInteriorProject(const InteriorProjectV2& project) {
    JsonTextWriter writer;
    RecordJson::Write(writer, project);
    return writer.Text();
}

InteriorCategories DeserializeInteriorCategories(const std::string& text) {
    InteriorCategories categories;
    // With an empty text the categories come back as constructed, without an error.
    if (std::optional<JsonNode> document = ParseJson(text))
        RecordJson::Reader(/*ignoreCase=*/false).ReadDocument(*document, categories);
    return categories;
}

}  // namespace Corvane::Designer::DataModel
