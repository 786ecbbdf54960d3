#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

class Material;
class Mesh;

// One drawn mesh with the surface it is drawn with. Meshes shared by several objects (cached
// door and window meshes) appear once and are referenced by every node that shows them.
struct ExportPart {
    std::shared_ptr<const Mesh> mesh;
    // Null: the renderer's default grey.
    std::shared_ptr<const Material> material;
};

// One object of the exported tree, in the engine's own frame (left-handed, Y up, metres); the
// writers convert to the frame of their format.
struct ExportNode {
    std::string name;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    // Object to world, for formats without a hierarchy.
    Matrix4x4 world{1.0f};
    int part = -1;  // index into ExportModel::parts, or -1 for a group
    std::vector<int> children;
};

// What a renderer would show of an object tree: the nodes that draw something and the groups
// above them, nothing else.
struct ExportModel {
    std::vector<ExportNode> nodes;
    std::vector<int> roots;
    std::vector<ExportPart> parts;

    bool empty() const { return parts.empty(); }
    // Nodes that draw a mesh (a shared mesh counts once per node).
    int MeshNodeCount() const;
    long TriangleCount() const;
    // World box of every drawn vertex, in the engine's frame; nothing for an empty model.
    std::optional<Bounds> WorldBounds() const;
};

}  // namespace engine
