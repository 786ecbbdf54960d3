#pragma once

#include "data/FloorMapRecords.h"

namespace Corvane::Designer {
class FloorMapSerializer;
}

namespace Tovrin {

// Brings the editor to the project `target` (a step of its history) rebuilding no more than
// changed: the settings only when they differ, the floors menu only when the floors differ, and
// on the shown floor only the items between the first and the last one that differ. The shown
// floor stays shown while the project has it (else its neighbour below takes over), the camera
// stays where it is, and drawing ends.
void RestorePlan(Corvane::Designer::FloorMapSerializer& serializer,
                 const Corvane::Designer::DataModel::FloorMapV2& target);

}  // namespace Tovrin
