#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "building/ProceduralRoof.h"
#include "core/AppController.h"
#include "core/BuildSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/geometry/Paths.h"
#include "engine/render/MeshFilter.h"

namespace Corvane::Designer {

// The roof of one storey: plans one roof per outline contour of the building shell, collects
// their drafts and shows them as one mesh on top of the storey's walls. When the roof over the
// whole outline cannot be built, each room gets its own roof instead.
//
// Polygons are plan (x, z) in metres, in the storey's frame; outlines may run either way round
// (each is turned clockwise before it is roofed, its courtyards counter-clockwise).
class ProceduralRoofTop : public engine::Behaviour {
  public:
    RoofConfig config;
    // Set by the scene set-up, else found at creation: in the parents, else the first in the
    // scene.
    engine::Ref<AppController> appController;
    // The configured roof and the wall height it sits on; the owner sets them before generating.
    BuildSettings buildSettings;
    // Shows the merged roof; may carry a mesh collider.
    engine::Ref<engine::MeshFilter> roofMf;
    // Roofs built since the last clear, in build order; absent until the first Generate.
    std::optional<std::vector<engine::MeshDraft>> drafts;
    engine::Path2 polygon;
    // Courtyards inside `polygon`, counter-clockwise.
    engine::Paths2 holes;

    // Roofs for the grown outline contours (`walls`); on any failure, one roof per room outline.
    // flatRoot: the thin flat slab of a lower storey instead of buildSettings.roof. A contour
    // lying inside others and running the other way round (as the shell gives courtyards) is a
    // hole of the roof around it, which slopes down towards it too; one running the same way
    // is a building of its own. Contours of fewer than 3 points are skipped. Does not clear
    // earlier drafts first; the caller does when it rebuilds.
    void GenerateFromWalls(const engine::Paths2& walls, const engine::Paths2& rooms, bool flatRoot);
    // Plans and constructs one roof and appends its draft; false (and a warning) when
    // construction failed. A roof type outside the three kinds throws std::out_of_range.
    // The courtyards are counter-clockwise holes of the clockwise foundation. A sloped roof over
    // more than MaxSlopedRoofCorners corners (courtyards' too) is built flat, with a warning.
    bool Generate(engine::Path2 foundation, const RoofConfig& roofConfig,
                  engine::Paths2 courtyards = {});
    bool Generate();
    // The roof object of the configured kind over a clockwise outline around its courtyards.
    std::unique_ptr<ProceduralRoof> Plan(engine::Path2 foundationPolygon,
                                         const RoofConfig& roofConfig,
                                         engine::Paths2 courtyards = {}) const;
    // Shows all drafts as one mesh "MergedRoofs" lifted to the wall top (a slab SlabDrop below
    // it); without drafts the shown mesh stays. Returns this component's object.
    engine::GameObject* Render();
    // Forgets the drafts; the shown mesh stays until the next Render.
    void ClearPreviousDrafts();
    // Clear-all handler of the editor event bus: with clearScene, drops the mesh and the drafts.
    void Clear(bool clearFloorsUI, bool clearFloorMapUI, bool clearScene);
    void DisableCollider();

    // The slab that closes a storey below the top one: a single face, SlabDrop below the top of
    // the walls. The floor of the storey above lies on the wall top; a slab there or just above
    // would share its plane within a depth-buffer step and show through it.
    static RoofConfig FlatSlabConfig() { return RoofConfig(RoofType::Flat, 0.0f, 0.0f); }
    static constexpr float SlabDrop = 0.01f;
    static constexpr float SlopeTiling = 5.0f;
    // Outlines with more corners get a flat roof of the configured thickness and overhang:
    // real houses have a few dozen, and a sloped roof over 10,000 would take a minute.
    static constexpr size_t MaxSlopedRoofCorners = 1000;

    void Awake() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
    // The last GenerateFromWalls built a lower storey's slab.
    bool slab_ = false;
};

}  // namespace Corvane::Designer
