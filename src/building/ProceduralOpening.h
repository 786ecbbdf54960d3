#pragma once

#include "building/GenericOpening.h"
#include "building/OpeningMeshCache.h"
#include "core/BuildSettings.h"
#include "data/FloorMapRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/MeshFilter.h"

namespace Corvane::Designer {

// The visible insert of a door or a window: a framed panel with an optional glazed part and
// glazing bars, a double-sided glass pane and, for doors, two handles. Plain openings get none.
//
// Local frame, metres: x along the wall from 0 to width, y up from the storey's floor, z across
// the wall. The panel is a slab from z = -thickness/2 to +thickness/2, front face towards +z.
class ProceduralOpening : public engine::Behaviour {
  public:
    using ItemType = DataModel::FloorMapItemType;

    engine::Ref<engine::MeshFilter> doorMf;
    engine::Ref<engine::MeshFilter> glassMf;
    engine::Ref<engine::MeshFilter> handleMf;
    bool addMeshColliders = false;
    ItemType type = ItemType::Room;
    float width = 1.0f;
    float height = DefaultBuildSettings.doorsHeight;
    float wallsHeight = DefaultBuildSettings.wallsHeight;
    float yPos = 0.0f;
    float thickness = 0.02f;
    float handleRadius = 0.03f;
    float handleX = 0.9f;
    float handleY = 0.5f;
    int handleSegments = 10;
    bool hasWindow = false;
    bool hasHandle = false;
    int horizontalWindowSubs = 2;
    int verticalWindowSubs = 2;
    float horizontalWindowSize = 0.9f;
    float verticalWindowSize = 0.5f;
    float windowFrameSize = 0.01f;
    bool isOpen = false;
    // The building's door and wall heights, which set a door's height; the owner sets them
    // before generating.
    BuildSettings buildSettings;

    // Glazing bars per direction at most; a stored plan cannot ask for millions of them.
    static constexpr int MaxWindowSubs = 64;

    // Builds from the fields.
    void Generate();
    // Stores the values and builds. Only doors and windows are built: any other type leaves the
    // component untouched. A door's height becomes min(door height, wall height) of the
    // building; a window is always glazed over its whole inner area and has no handles.
    void Generate(ItemType t, float width, float height, float yPos, bool hasWindow, bool isOpen,
                  float windowFrameSize, float windowSizeH, float windowSizeV, int windowSubDivH,
                  int windowSubDivV, float wallsHeight, float thickness);
    void Generate(const GenericOpening& go, float wallsHeight, float thickness);

    // Shows the panel, glass and handles for the current fields; inserts of the same kind and
    // size share one set of meshes (built by CreateMeshes).
    void GenerateMesh();
    // One face in the (x, y) plane at z = 0 facing +z, named "Face": the outline minus the glass
    // hole; with sides also its edge bands (towards -z) and the glazing bars. White.
    engine::MeshDraft GenerateFace(ItemType t, float width, float height, float yPos,
                                   bool sides) const;
    // Two quads covering the whole opening at z = 0, one facing each way.
    engine::MeshDraft GenerateGlass(ItemType t, float width, float height) const;
    engine::MeshDraft GenerateHandle(float width, float height) const;
    // The panel ("Opening": front then back), glass and handles as placed by GenerateMesh.
    engine::MeshDraft CreatePanel() const;
    engine::MeshDraft CreateHandles() const;
    // Fresh meshes for the current fields; handles only when hasHandle.
    OpeningMeshCache::Meshes CreateMeshes() const;
    // Every field the meshes depend on.
    OpeningMeshCache::Key MeshKey() const;
    void AddMeshColliders();
    // Doors turn their panel, glass and handles 45 degrees about the vertical when open.
    void OpenCloseDoor(bool open);
};

}  // namespace Corvane::Designer
