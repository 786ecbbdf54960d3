#pragma once

#include <vector>

#include "building/ProceduralSpace.h"
#include "engine/render/MeshFilter.h"

namespace Corvane::Designer {

// An outside area (terrace, garden): a floor only, flattened to local height 0, facing up, UVs
// (x, z) / wallsHeight, painted with the space colour.
class ProceduralOutside : public ProceduralSpace {
  public:
    engine::Ref<engine::MeshFilter> floor;

    using ProceduralSpace::Generate;
    // A polygon with a non-finite coordinate is logged and leaves the area empty.
    void Generate(std::vector<engine::Vector3> worldPosList) override;
    void GenerateEmpty() override;
    void GenerateFloor();
    void AddMeshColliders();
};

}  // namespace Corvane::Designer
