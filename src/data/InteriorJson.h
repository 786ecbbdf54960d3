#pragma once

#include <optional>
#include <string>

#include "data/FloorMapJson.h"
#include "data/InteriorRecords.h"

namespace Corvane::Designer::DataModel {

// Reads an interior project of either file version; nothing for an empty text. A single-level
// text comes back as one level without a floor id. Throws JsonReadError for malformed text.
std::optional<InteriorProjectV2> DeserializeInteriorJsonFile(const std::string& text);

// The project as indented JSON in the floor map's conventions: keys in field order, vectors as
// objects with "x", "y", "z". The reader above takes it back unchanged.
std::string SerializeInteriorProject(const InteriorProjectV2& project);

// Reads the categories resource ({"folders": [{"folder": ..., "name": ...}]}) with exact key
// spelling. Throws JsonReadError for malformed text.
InteriorCategories DeserializeInteriorCategories(const std::string& text);

}  // namespace Corvane::Designer::DataModel
