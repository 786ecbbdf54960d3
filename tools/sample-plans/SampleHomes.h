#pragma once

#include <string>
#include <vector>

#include "data/FloorMapRecords.h"
#include "engine/math/Math.h"

namespace Tovrin::Samples {

// One home of the sample catalogue: its name is its file name and project name.
struct SampleHome {
    std::string name;
    Corvane::Designer::DataModel::FloorMapV2 plan;
};

// The homes the generator writes, in catalogue order.
std::vector<SampleHome> SampleHomes();

SampleHome StudioFlat();
SampleHome GardenBungalow();
SampleHome TownHouse();
SampleHome CountryCottage();

// The corners of the rectangle from (x0, z0) to (x1, z1), counter-clockwise from (x0, z0).
std::vector<engine::Vector2> Rect(float x0, float z0, float x1, float z1);

}  // namespace Tovrin::Samples
