#pragma once

#include <span>
#include <utility>
#include <vector>

#include "building/ProceduralSpace.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ReflectionProbe.h"

namespace Corvane::Designer {

// A room: one wall object per edge of its inner contours ("Wall0", "Wall1", ...) with holes for
// its openings, a floor, a ceiling, and optionally a room box and a reflection probe.
//
// Units are metres. Every wall runs along the inner contour (the outline shrunk by the interior
// wall thickness); its face looks into the room and its hole reveals reach outwards through the
// wall. Floor and ceiling cover the outline. Everything lies at or above local height 0.
class ProceduralRoom : public ProceduralSpace {
  public:
    // The outline cleaned and the contours its walls run along, in the plan (x right, z up),
    // y = 0. Outer: one counter-clockwise polygon for a simple outline; an outline that crosses
    // itself becomes the simple polygons of the area it winds around (holes clockwise). Inner:
    // every contour of the outer polygons shrunk by the wall thickness, outer ones
    // counter-clockwise and holes clockwise, so the room always lies to their left; a room
    // pinched by its walls has several. Corner counts of the two may differ.
    struct WallContours {
        std::vector<std::vector<engine::Vector3>> outer;
        std::vector<std::vector<engine::Vector3>> inner;
    };
    // One wall along an inner edge: its ends, the outline edge it stands on (edges of all outer
    // polygons counted in order; -1 for a corner the offset cut off) and the holes it has.
    struct RoomWall {
        engine::Vector3 start, end;
        int sourceEdge = -1;
        int holes = 0;
    };
    struct BuiltWall {
        RoomWall wall;
        engine::MeshDraft draft;
    };
    // A wall before its mesh: the openings cut into it, with xPos along it.
    struct PlannedWall {
        RoomWall wall;
        std::vector<GenericOpening> openings;
    };

    std::vector<engine::Ref<engine::MeshFilter>> separateWallsList;
    // Parent of the wall objects and the model each one is copied from; its own mesh is only
    // ever cleared.
    engine::Ref<engine::MeshFilter> walls;
    engine::Ref<engine::MeshFilter> floor;
    engine::Ref<engine::MeshFilter> ceiling;
    engine::Ref<engine::MeshFilter> roomBox;
    engine::Ref<engine::ReflectionProbe> reflectionProbe;
    bool roomBoxFlipCollider = false;
    // What GenerateWalls last built: the contours its walls run along and one entry per wall
    // object in use. Empty while the room has no walls.
    std::vector<std::vector<engine::Vector3>> innerContours;
    std::vector<RoomWall> roomWalls;

    using ProceduralSpace::Generate;
    // Builds walls, floor, ceiling, room box, probe and colliders from the polygon. A polygon
    // with a non-finite coordinate is logged and leaves the room empty.
    void Generate(std::vector<engine::Vector3> worldPosList) override;
    void GenerateEmpty() override;

    void GenerateWalls();
    void GenerateFloor();
    void GenerateCeiling();
    void GenerateRoomBox();
    void SetupReflection();
    void AddMeshColliders();

    void InitSeparateWallsList(int count);
    // The wall object `id`, created when id is the next free index. Throws std::out_of_range
    // for an id beyond that.
    engine::MeshFilter* GetOrCreateSeparateWallMeshFilter(int id);

    // ---- Generators: data in, drafts out. ----

    // Cleans the outline (offset by 0, miter joins, limit 2; split into simple polygons when it
    // crosses itself) and shrinks it by `thickness`. False when the inner contours vanish (the
    // room is too narrow, or has fewer than 3 distinct corners or no area); `out.outer` is
    // still filled when the outline itself has area.
    static bool ComputeWallContours(std::span<const engine::Vector3> outline, float thickness,
                                    WallContours& out);
    // One wall per inner edge, contour by contour, from inner[i] to inner[i + 1]. Each inner edge
    // is matched to the outline edge it was offset from; each opening belongs to the nearest
    // outline edge within 0.2 and is cut into the wall of that edge that lies nearest to it (when
    // the offset swallowed its edge, into the nearest wall within thickness + 0.2, else none),
    // with xPos measured along that wall.
    // Wall height, door height and wall thickness from `settings`. Empty contours: no walls.
    static std::vector<BuiltWall> CreateRoomWalls(const WallContours& contours,
                                                  std::span<const GenericOpening> openings,
                                                  const BuildSettings& settings);
    // The same walls and the openings each one takes, without their meshes.
    static std::vector<PlannedWall> PlanRoomWalls(const WallContours& contours,
                                                  std::span<const GenericOpening> openings,
                                                  const BuildSettings& settings);
    // The same into `walls`, whose entries keep the room of their opening lists.
    static void PlanRoomWalls(const WallContours& contours,
                              std::span<const GenericOpening> openings,
                              const BuildSettings& settings, std::vector<PlannedWall>& walls);

    // A wall from p0 to p1 named "WallFull", in metres: 16 vertices of reveal band per opening
    // (in opening order, 4 per hole edge, reaching `thickness` through the wall), then the face:
    // the wall rectangle minus the union of the holes. Inward, the face looks to the left of
    // p0 -> p1 seen from above (x right, z up), into a counter-clockwise room, and the reveals
    // reach to the right; otherwise the other way round. UVs (x, y) / height along the wall.
    // Doors span -0.001 to doorsHeight whatever their own height; windows and openings centre
    // on height/2 + yPos; holes are clamped to the wall. Degenerate input never fails: a wall of
    // zero length has no face and stays unrotated at p0; holes covering the wall leave the
    // reveals only.
    static engine::MeshDraft CreateWallWithOpening(const engine::Vector3& p0,
                                                   const engine::Vector3& p1, float height,
                                                   std::span<const GenericOpening> openings,
                                                   bool inward, float thickness, float doorsHeight);
    // Vertices and indices such a wall with this many openings usually takes: room to reserve.
    static std::pair<int, int> WallDraftSize(size_t openings);
    // The same wall appended to `draft` after what it already holds (its name stays).
    static void AppendWallWithOpening(engine::MeshDraft& draft, const engine::Vector3& p0,
                                      const engine::Vector3& p1, float height,
                                      std::span<const GenericOpening> openings, bool inward,
                                      float thickness, float doorsHeight);
    // One quad from p0 to p1, "WallFull", UVs (0,0)-(1,1). Inward: it faces to the right of
    // p0 -> p1 seen from above; otherwise to the left.
    static engine::MeshDraft CreateWall(const engine::Vector3& p0, const engine::Vector3& p1,
                                        float height, bool inward);
    // The filled outline facing up, UVs (x, z) / wallsHeight, painted. Empty for fewer than 3
    // corners or no area.
    static engine::MeshDraft CreateFloor(std::span<const engine::Vector3> outline,
                                         float wallsHeight, const engine::Color& color);
    // The same over several contours filled together (even-odd: holes stay open).
    static engine::MeshDraft CreateFloor(const std::vector<std::vector<engine::Vector3>>& contours,
                                         float wallsHeight, const engine::Color& color);

    // The rotation that turns +x into the direction of `to` (identity for a zero vector).
    static engine::Quaternion AlongX(const engine::Vector3& to);

  private:
    engine::MeshFilter* CreateWallObject(int id);
};

}  // namespace Corvane::Designer
