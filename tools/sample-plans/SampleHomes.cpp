/*
 * Gathers the four sample homes into one list and turns two opposite corners into a rectangle's
 * outline.
 */
#include "tools/sample-plans/SampleHomes.h"

namespace Tovrin::Samples {

std::vector<SampleHome> SampleHomes() {
    return {StudioFlat(), GardenBungalow(), TownHouse(), CountryCottage()};
}

std::vector<engine::Vector2> Rect(float x0, float z0, float x1, float z1) {
    return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}

}  // namespace Tovrin::Samples
