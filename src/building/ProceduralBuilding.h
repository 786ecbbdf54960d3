#pragma once

#include <optional>
#include <span>
#include <vector>

#include "building/ProceduralSpace.h"
#include "core/AppController.h"
#include "core/BuildSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/geometry/Paths.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

namespace Corvane::Designer {

// The shell of one storey: the room outlines merged into the building outline, that outline
// grown outwards by the exterior wall thickness, exterior walls along it with holes for the
// doors and windows on it, and one cap over the tops of all walls. The outlines stay available
// for the roof.
//
// Units: metres, in the storey's frame (Y up). 2D polygons are plan (x, z). Outline contours
// come counter-clockwise (x right, z up); courtyard contours clockwise.
class ProceduralBuilding : public engine::Behaviour {
  public:
    using Contours = engine::Paths2;
    using OpeningList = ProceduralSpace::OpeningList;

    // One room as the merge reads it, plan (x, z); an empty list is an absent outline.
    struct RoomOutline {
        engine::Path2 outline;
        engine::Path2 inner;
        // The room's other inner contours, when its walls pinch it into several parts.
        engine::Paths2 moreInner = {};
    };
    // What the merge computes.
    struct Outlines {
        Contours roomsContours;          // each room's outline, in room order
        Contours roomsContoursInner;     // union of the inner outlines
        Contours buildingNormalContour;  // union of the outlines
        // Each building outline contour grown by the wall thickness (a courtyard shrunk by it),
        // at the same index, starting at the corner that matches the outline's first corner;
        // after them, clockwise, the open spaces the growing walls in: pockets behind a slit
        // narrower than two walls, the parts of a pinched courtyard.
        Contours buildingContoursOuter;
    };
    std::vector<engine::Ref<ProceduralSpace>> allRooms;
    // Shows the exterior walls and the cap.
    engine::Ref<engine::MeshFilter> wallsMf;
    engine::Ref<engine::MeshCollider> wallsCol;
    OpeningList openings;
    Contours roomsContours;
    // Absent until the first generation and after a clear.
    std::optional<Contours> roomsContoursInner;
    std::optional<Contours> buildingNormalContour;
    std::optional<Contours> buildingContoursOuter;
    // Set by the scene set-up, else found at creation: in the parents, else the first in the
    // scene.
    engine::Ref<AppController> appController;
    // Wall height, door height and exterior wall thickness to build with; the owner sets them
    // before generating.
    BuildSettings buildSettings;

    const OpeningList& Openings() const { return openings; }
    void SetOpenings(OpeningList list) { openings = std::move(list); }
    const Contours& RoomsContours() const { return roomsContours; }
    const std::optional<Contours>& RoomsContoursInner() const { return roomsContoursInner; }
    const std::optional<Contours>& BuildingContoursOuter() const { return buildingContoursOuter; }
    const std::optional<Contours>& BuildingContoursOuter1() const { return buildingContoursOuter; }

    // Stores the rooms (any range of ProceduralSpace pointers or refs) and generates.
    template <class Rooms>
    void Generate(const Rooms& rooms) {
        allRooms.clear();
        for (const auto& r : rooms) allRooms.emplace_back(r);
        Generate();
    }
    // Merged floor, walls, collider, with the rooms already stored.
    void Generate();
    // Leaves the previous outlines when there is no room or the first room has no outline.
    void GenerateMergedFloor();
    void GenerateWalls();
    void GenerateCollider();
    // Drops the collider for good: later GenerateCollider calls do nothing.
    void DisableCollider();
    // Clear-all handler of the editor event bus: with clearScene, drops the wall mesh, the
    // computed outlines and the rooms (room contours and openings stay).
    void Clear(bool clearFloorsUI, bool clearFloorMapUI, bool clearScene);

    void Awake() override;
    void OnDestroy() override;

    // ---- Generators: data in, data out. ----

    // Nothing (nullopt) when there is no room or the first has no outline. Rooms without an
    // inner outline are left out of the inner union. Rooms may be drawn in either direction;
    // overlapping rooms merge (their overlap is inside, not a hole). Rooms without area (fewer
    // than 3 points, all on a line) add nothing, so only such rooms give empty contour lists.
    // A grown contour that cannot be made is left empty at its index.
    static std::optional<Outlines> MergeOutlines(std::span<const RoomOutline> rooms,
                                                 float exteriorWallThickness);
    // One exterior wall: an edge of a grown contour and the openings of the outline edges it
    // stands in front of (xPos measured from `from`). Plan (x, z), metres.
    struct ExteriorWall {
        engine::Vector2 from;
        engine::Vector2 to;
        std::vector<GenericOpening> openings;
    };
    // One wall per edge of every grown contour (`outer`[k] grown from `normal`[k]; the open
    // spaces after them from any outline contour), in contour and edge order. A grown edge
    // stands in front of the outline edges parallel to it,
    // `thickness` inside it and overlapping it: an edge that closed a narrow notch spans
    // several, a squared-off sharp corner none; outline edges that vanished in the growing (the
    // sides of a narrow notch) have no wall. Each opening within 0.2 of the outline belongs to
    // its nearest outline edge and is cut into the nearest wall standing in front of it, so
    // into one wall at most. Edges shorter than 1e-4 are skipped; empty contours give no walls.
    static std::vector<ExteriorWall> PlanExteriorWalls(const Contours& normal,
                                                       const Contours& outer,
                                                       std::span<const GenericOpening> openings,
                                                       float thickness);
    // The walls of PlanExteriorWalls, in that order, then the cap over all wall tops; named
    // "Walls". Openings within 0.2 of an outline edge are cut into the wall grown from it.
    // Empty contour lists give an empty draft.
    static engine::MeshDraft BuildShell(const Contours& normal, const Contours& outer,
                                        const Contours& inner,
                                        std::span<const GenericOpening> openings,
                                        const BuildSettings& settings);
    // The cap alone: the grown outlines minus the rooms' inner outlines, at wallsHeight, facing
    // up, UVs (x, z) / wallsHeight.
    static engine::MeshDraft BuildCap(const Contours& outer, const Contours& inner,
                                      float wallsHeight);

  private:
    bool subscribed_ = false;
};

}  // namespace Corvane::Designer
