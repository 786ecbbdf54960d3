#pragma once

#include <span>
#include <vector>

#include "building/GenericOpening.h"
#include "core/BuildSettings.h"
#include "data/FloorMapRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Paths.h"
#include "engine/math/Math.h"

namespace Corvane::Designer {

// One closed polygon of the plan turned into meshes: the common base of rooms and outside areas.
// Points are in the floor's frame, metres, Y up; only x and z are read.
class ProceduralSpace : public engine::Behaviour {
  public:
    using GenericOpening = Corvane::Designer::GenericOpening;
    using OpeningType = GenericOpening::OpeningType;
    // Shared, not copied: a floor hands the same list to all its rooms.
    using OpeningList = DataModel::List<GenericOpening>;

    // Its children mark the corners, in child order (parameterless Generate).
    engine::Ref<engine::Transform> pointsContainer;
    std::vector<engine::Vector3> normalRoomPoints;
    // The outline shrunk by the wall thickness; empty until walls could be built.
    std::vector<engine::Vector3> innerRoomPoints;
    // The simple polygons the floor covers, y = 0: the cleaned outline, or the parts of an
    // outline that crosses itself (holes clockwise). Empty until built.
    std::vector<std::vector<engine::Vector3>> outlineParts;
    engine::Color roomVertexColor = engine::Color::white();
    OpeningList openings;
    bool addMeshColliders = false;
    // Wall height and thicknesses to build with; the owner sets them before generating.
    BuildSettings buildSettings;

    const std::vector<engine::Vector3>& Points() const { return normalRoomPoints; }
    void SetPoints(std::vector<engine::Vector3> points) { normalRoomPoints = std::move(points); }
    const std::vector<engine::Vector3>& InnerRoomPoints() const { return innerRoomPoints; }
    engine::Color SpaceVertexColor() const { return roomVertexColor; }
    void SetSpaceVertexColor(const engine::Color& c) { roomVertexColor = c; }
    const OpeningList& Openings() const { return openings; }
    void SetOpenings(OpeningList list) { openings = std::move(list); }

    // The floor area in square metres: of the outline's parts once built (holes taken off), else
    // of the outline itself. The one area the plan shows and the statistics report.
    double FloorArea() const;

    virtual void GenerateEmpty() {}
    // Reads the corners from pointsContainer (world positions) and builds from them.
    virtual void Generate();
    // Base: stores the points clockwise in the plan and builds nothing.
    virtual void Generate(std::vector<engine::Vector3> worldPosList);

    // One wall as its two ends, in the floor's frame.
    struct WallSegment {
        engine::Vector3 start, end;
    };

    // The openings lying strictly within 0.2 of the segment p0-p1, copied in order, each with
    // xPos = distance from p0Outer to its projection on p0Outer-p1Outer. This looks at one wall
    // only: an opening near a corner is within reach of both walls that meet there, so callers
    // with several walls choose with NearestWalls. No openings: an empty list.
    static std::vector<GenericOpening> GetOpeningsBetweenPoints(
        std::span<const GenericOpening> openings, const engine::Vector3& p0,
        const engine::Vector3& p1, const engine::Vector3& p0Outer, const engine::Vector3& p1Outer);
    static std::vector<GenericOpening> GetOpeningsBetweenPoints(const OpeningList& openings,
                                                                const engine::Vector3& p0,
                                                                const engine::Vector3& p1,
                                                                const engine::Vector3& p0Outer,
                                                                const engine::Vector3& p1Outer);

    // For each opening, the index of the wall it belongs to: the nearest one (distance to its
    // segment), when nearer than OpeningSnapDistance; on equal distances the lower index.
    // -1 for an opening no wall is that near. Each opening thus belongs to one wall at most.
    static std::vector<int> NearestWalls(std::span<const GenericOpening> openings,
                                         std::span<const WallSegment> walls);

    // The simple polygons (x, z) the closed outline winds around: the outline itself when it does
    // not cross itself, else its non-zero union (outer parts counter-clockwise, holes clockwise).
    static engine::Paths2 SimpleParts(std::span<const engine::Vector3> outline);

    // Distance below which an opening belongs to a wall.
    static constexpr float OpeningSnapDistance = 0.2f;

  protected:
    // False (and logged) when a point has a NaN or infinite coordinate; such input is not built.
    static bool AllFinite(std::span<const engine::Vector3> points, const char* who);
};

}  // namespace Corvane::Designer
