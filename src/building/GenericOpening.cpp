/*
 * Builds opening values from stored floor-map items and translates between type names, item types
 * and opening types.
 */
#include "building/GenericOpening.h"

namespace Corvane::Designer {

using DataModel::FloorMapItemType;

// The item's point and direction lists are not read here: the caller passes the converted position
// of one placement, and direction keeps its zero default.
GenericOpening::GenericOpening(OpeningType t, const engine::Vector3& position,
                               const DataModel::FloorMapItem& item)
    : type(t),
      width(item.width),
      height(item.height),
      yPos(item.ypos),
      worldPos(position),
      hasWindow(item.hasWindow),
      isOpen(item.isOpen),
      windowFrameSize(item.windowFrameSize),
      windowSizeH(item.windowSizeH),
      windowSizeV(item.windowSizeV),
      windowSubDivH(item.windowSubDivH),
      windowSubDivV(item.windowSubDivV) {}

// The match is exact and case-sensitive, so "window" reads as a door.
GenericOpening::OpeningType GenericOpening::ParseOpeningType(std::string_view name) {
    if (name == "Window") return OpeningType::Window;
    if (name == "Opening") return OpeningType::Opening;
    return OpeningType::Door;
}

bool GenericOpening::TryFromItemType(FloorMapItemType itemType, OpeningType& out) {
    switch (itemType) {
        case FloorMapItemType::Door:
            out = OpeningType::Door;
            return true;
        case FloorMapItemType::Window:
            out = OpeningType::Window;
            return true;
        case FloorMapItemType::Opening:
            out = OpeningType::Opening;
            return true;
        default:
            // The output is left untouched here, so the caller has to test the result before
            // reading it.
            return false;
    }
}

FloorMapItemType GenericOpening::ToItemType(OpeningType t) {
    switch (t) {
        case OpeningType::Window:
            return FloorMapItemType::Window;
        case OpeningType::Opening:
            return FloorMapItemType::Opening;
        // Door shares this branch with unexpected values, so the function has a result for any
        // input.
        default:
            return FloorMapItemType::Door;
    }
}

}  // namespace Corvane::Designer
