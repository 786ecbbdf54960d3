/*
 * Measures the model by walking its nodes, so a mesh of 100 triangles shown by two nodes adds 200;
 * groups, with part -1, are skipped.
 */
#include "engine/export/ExportModel.h"

#include "engine/render/Mesh.h"

namespace engine {

int ExportModel::MeshNodeCount() const {
    int n = 0;
    for (const ExportNode& node : nodes) n += node.part >= 0 ? 1 : 0;
    return n;
}

long ExportModel::TriangleCount() const {
    long n = 0;
    for (const ExportNode& node : nodes)
        if (node.part >= 0) n += parts[static_cast<size_t>(node.part)].mesh->triangleCount();
    return n;
}

std::optional<Bounds> ExportModel::WorldBounds() const {
    std::optional<Bounds> box;
    for (const ExportNode& node : nodes) {
        if (node.part < 0) continue;
        for (const Vector3& v : parts[static_cast<size_t>(node.part)].mesh->vertices) {
            const Vector3 w = MultiplyPoint3x4(node.world, v);
            // The first vertex starts a box of zero size, so the origin is not included by
            // accident.
            if (box)
                box->Encapsulate(w);
            else
                box = Bounds(w, Vector3(0.0f));
        }
    }
    return box;
}

}  // namespace engine
