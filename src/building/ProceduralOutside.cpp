#include "building/ProceduralOutside.h"

#include "building/MathUtils.h"
#include "building/MeshHolder.h"
#include "building/ProceduralRoom.h"

namespace Corvane::Designer {

using Maths::MathUtils;
using Maths::PlanType;

void ProceduralOutside::Generate(std::vector<engine::Vector3> worldPosList) {
    if (!AllFinite(worldPosList, "[ProceduralOutside] Outside area")) {
        GenerateEmpty();
        return;
    }
    normalRoomPoints = MathUtils::GetClockwise(std::move(worldPosList), PlanType::XZ);
    GenerateFloor();
    AddMeshColliders();
}

void ProceduralOutside::GenerateFloor() {
    for (engine::Vector3& p : normalRoomPoints) p.y = 0.0f;
    if (!floor) return;
    MeshHolder::SetMesh(
        floor.get(),
        ProceduralRoom::CreateFloor(normalRoomPoints, buildSettings.wallsHeight, roomVertexColor));
}

void ProceduralOutside::AddMeshColliders() {
    if (addMeshColliders) MeshHolder::AddMeshColliderIfMissing(floor.get());
}

void ProceduralOutside::GenerateEmpty() {
    MeshHolder::Clear(floor.get());
}

}  // namespace Corvane::Designer
