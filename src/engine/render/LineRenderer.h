#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// How the texture runs along a line: stretched once over its whole length, or repeated once per
// world unit (times the material's main texture scale), so that dashes keep their length.
enum class LineTextureMode { Stretch, Tile };

// Which way the ribbon faces: towards the camera, or along its object's up axis (lying flat on
// the ground for lines drawn on a plan).
enum class LineAlignment { View, Up };

// A polyline drawn as a flat ribbon with its first material (plain white when it has none).
// Positions are world points, or local points of the object when useWorldSpace is false.
class LineRenderer : public Renderer {
  public:
    std::vector<Vector3> positions;
    bool loop = false;
    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // Vertices of the rounded joins between segments and of the rounded ends (0: sharp/flat).
    int numCornerVertices = 0;
    int numCapVertices = 0;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    LineAlignment alignment = LineAlignment::View;

    LineRenderer() {
        shadowCastingMode = ShadowCastingMode::Off;
        receiveShadows = false;
    }

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int i, const Vector3& p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
    }
    Vector3 GetPosition(int i) const {
        return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vector3(0.0f);
    }
    void SetPositions(const std::vector<Vector3>& ps) { positions = ps; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColors(const Color& start, const Color& end) {
        startColor = start;
        endColor = end;
    }

    // The ribbon in world space as seen from `viewPosition` (used by View alignment): quads
    // along the segments with joins and caps, uv.x along the line (world units in Tile mode,
    // 0..1 in Stretch mode), uv.y 0..1 across, colours from start to end. Fronts face the viewer
    // (View) or the object's up axis (Up). Empty with fewer than two positions.
    void BuildMesh(Mesh& out, const Vector3& viewPosition) const;

    // World box around the positions, grown by the widest width.
    Bounds bounds() const override;
};

}  // namespace engine
