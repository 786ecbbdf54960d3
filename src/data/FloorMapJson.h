#pragma once

#include <stdexcept>
#include <string>

#include "data/FloorMapRecords.h"

namespace Corvane::Designer::DataModel {

// A project text that does not parse, or holds a value of the wrong kind for a field. what() is
// the reader's message (the parser's own text for syntax errors) so that it can be shown as is.
class JsonReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The id reading gives the one floor of a single-floor text: a new GUID, or none for callers that
// only report and must print the same on every run.
enum class UpgradedFloorId { NewGuid, None };

// Reads a project text of either file version. An empty text gives an empty project (null
// version and floors); a single-floor text comes back as one floor with a new id. Throws
// JsonReadError for malformed text.
FloorMapV2 DeserializeFloorMapJsonFile(const std::string& text,
                                       UpgradedFloorId floorId = UpgradedFloorId::NewGuid);

// The project file text: indented JSON in field order, floats in round-trip form.
std::string SerializeFloorMap(const FloorMapV2& floorMap);

}  // namespace Corvane::Designer::DataModel
