/*
 * Turns a plan outline into the floor mesh of an outside area and keeps the flattened outline in
 * outlineParts, whole or, where it crosses itself, split into simple parts.
 */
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
    // Flattened before the outline is copied or meshed, so an uncrossed outline has height 0 in
    // outlineParts and in the mesh input alike.
    for (engine::Vector3& p : normalRoomPoints) p.y = 0.0f;
    outlineParts.clear();
    const bool crossed =
        MathUtils::IsSelfCrossing(MathUtils::ConvertVector3To2(normalRoomPoints, PlanType::XZ));
    if (crossed)
        for (const auto& part : SimpleParts(normalRoomPoints))
            outlineParts.push_back(MathUtils::ConvertVector2To3(part, PlanType::XZ));
    else
        outlineParts.push_back(normalRoomPoints);
    // outlineParts is already filled here: only the mesh needs a filter, the outline does not.
    if (!floor) return;
    // Even-odd over a crossing outline would leave open where it winds twice: its parts instead.
    const float h = buildSettings.wallsHeight;
    MeshHolder::SetMesh(
        floor.get(), crossed ? ProceduralRoom::CreateFloor(outlineParts, h, roomVertexColor)
                             : ProceduralRoom::CreateFloor(normalRoomPoints, h, roomVertexColor));
}

// Runs after GenerateFloor in Generate, so the mesh is already in place when the collider is
// added.
void ProceduralOutside::AddMeshColliders() {
    if (addMeshColliders) MeshHolder::AddMeshColliderIfMissing(floor.get());
}

void ProceduralOutside::GenerateEmpty() {
    MeshHolder::Clear(floor.get());
    outlineParts.clear();
}

}  // namespace Corvane::Designer
