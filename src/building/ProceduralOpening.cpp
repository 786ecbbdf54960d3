/*
 * Turns the measurements of a door or window into panel, glass and handle meshes and puts them on
 * the mesh filters. The long Generate stores its arguments in the fields, adjusts them by type and
 * calls GenerateMesh, which asks the mesh cache for the set under MeshKey and passes CreateMeshes
 * as the builder. The builders work in one local frame: x runs from 0 to the width, y up from the
 * storey floor, and z through the panel with 0 at mid-depth. Opening a door only turns the
 * transforms, so the meshes are modelled closed.
 */
#include "building/ProceduralOpening.h"

#include <algorithm>

#include "building/MathUtils.h"
#include "building/MeshHolder.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/PolygonClipper.h"
#include "engine/geometry/PolygonTessellator.h"
#include "engine/render/MeshConversion.h"

namespace Corvane::Designer {

using engine::MeshDraft;
using engine::Path2;
using engine::Paths2;
using engine::Vector3;
using engine::Mathf::Clamp;
using Maths::MathUtils;

namespace {
constexpr int kBarSegments = 7;
}

// Rebuilds from the current fields. They travel by value, so the overload can overwrite them as it
// goes.
void ProceduralOpening::Generate() {
    Generate(type, width, height, yPos, hasWindow, isOpen, windowFrameSize, horizontalWindowSize,
             verticalWindowSize, horizontalWindowSubs, verticalWindowSubs, wallsHeight, thickness);
}

void ProceduralOpening::Generate(ItemType t, float w, float h, float y, bool window, bool open,
                                 float frameSize, float windowSizeH, float windowSizeV,
                                 int windowSubDivH, int windowSubDivV, float storeyHeight,
                                 float panelThickness) {
    // An unknown type returns before any field changes, so the previous opening stays as it was.
    if (t != ItemType::Door && t != ItemType::Window) return;
    type = t;
    width = w;
    height = h;
    yPos = y;
    hasWindow = window;
    isOpen = open;
    windowFrameSize = frameSize;
    horizontalWindowSize = windowSizeH;
    verticalWindowSize = windowSizeV;
    horizontalWindowSubs = windowSubDivH;
    verticalWindowSubs = windowSubDivV;
    wallsHeight = storeyHeight;
    thickness = panelThickness;
    if (t == ItemType::Door) {
        hasHandle = true;
        // A door ignores the height passed in and takes it from the build settings, capped by the
        // wall: doors of 2.1 under walls of 2.0 become 2.0 high.
        height = std::min(buildSettings.doorsHeight, buildSettings.wallsHeight);
    } else {
        // Windows are glazed right up to the frame, whatever sizes and window flag were passed.
        horizontalWindowSize = 1.0f;
        verticalWindowSize = 1.0f;
        hasWindow = true;
        hasHandle = false;
    }
    GenerateMesh();
}

void ProceduralOpening::Generate(const GenericOpening& go, float storeyHeight,
                                 float panelThickness) {
    Generate(GenericOpening::ToItemType(go.type), go.width, go.height, go.yPos, go.hasWindow,
             go.isOpen, go.windowFrameSize, go.windowSizeH, go.windowSizeV, go.windowSubDivH,
             go.windowSubDivV, storeyHeight, panelThickness);
}

MeshDraft ProceduralOpening::CreatePanel() const {
    MeshDraft front = GenerateFace(type, width, height, yPos, true);
    MeshDraft back = GenerateFace(type, width, height, yPos, false);
    // The back is a bare face, because the front's edge bands already reach it. At thickness 0.04
    // the front lies at z 0.02 and its bands run back to -0.02, where the back sits.
    back.FlipTriangles().FlipNormals().Move(Vector3(0, 0, -thickness / 2));
    front.Move(Vector3(0, 0, thickness / 2));
    MeshDraft panel("Opening");
    panel.Add(front).Add(back);
    return panel;
}

MeshDraft ProceduralOpening::CreateHandles() const {
    MeshDraft handles = GenerateHandle(width, height).Move(Vector3(0, 0, thickness / 2));
    // GenerateHandle centres its sphere one radius in front of z 0, so the rear copy moves back
    // two radii more than half the thickness. With thickness 0.04 and radius 0.03 the centres land
    // at 0.05 and -0.05, each knob touching its face.
    handles.Add(
        GenerateHandle(width, height).Move(Vector3(0, 0, -(thickness / 2 + 2 * handleRadius))));
    return handles;
}

OpeningMeshCache::Meshes ProceduralOpening::CreateMeshes() const {
    OpeningMeshCache::Meshes meshes;
    meshes.glass = engine::ToMesh(GenerateGlass(type, width, height));
    meshes.panel = engine::ToMesh(CreatePanel());
    if (hasHandle) meshes.handles = engine::ToMesh(CreateHandles());
    return meshes;
}

// Each field the mesh builders read must be in this key, or openings that differ only in that
// field would share one key. isOpen is left out because it affects only the rotation.
OpeningMeshCache::Key ProceduralOpening::MeshKey() const {
    OpeningMeshCache::Key key;
    key.Add(static_cast<int>(type))
        .Add(width)
        .Add(height)
        .Add(yPos)
        .Add(wallsHeight)
        .Add(thickness)
        .Add(windowFrameSize)
        .Add(horizontalWindowSize)
        .Add(verticalWindowSize)
        .Add(horizontalWindowSubs)
        .Add(verticalWindowSubs)
        .Add(hasWindow)
        .Add(hasHandle)
        .Add(handleRadius)
        .Add(handleX)
        .Add(handleY)
        .Add(handleSegments);
    return key;
}

void ProceduralOpening::GenerateMesh() {
    const OpeningMeshCache::Meshes meshes =
        OpeningMeshCache::Get(MeshKey(), [this] { return CreateMeshes(); });
    if (hasHandle) MeshHolder::SetMesh(handleMf.get(), meshes.handles);
    MeshHolder::SetMesh(doorMf.get(), meshes.panel);
    MeshHolder::SetMesh(glassMf.get(), meshes.glass);
    // Applied on each rebuild, since the meshes carry no open state.
    OpenCloseDoor(isOpen);
    AddMeshColliders();
}

// Makes one face in the plane z = 0. With sides set it also adds the glazing bars and the bands
// that give the panel its depth, both reaching towards negative z.
MeshDraft ProceduralOpening::GenerateFace(ItemType t, float w, float h, float y, bool sides) const {
    MeshDraft draft("Face");
    const bool door = t == ItemType::Door;
    // A window's y is an offset from mid-storey: walls of 3, y 0.2 and height 1.2 give a centre of
    // 1.7 and a span from 1.1 to 2.3. Doors ignore it and stand on the floor.
    const float centre = wallsHeight * 0.5f + y;
    const float half = h * 0.5f;
    const float bottom = door ? 0.0f : Clamp(centre - half, 0.0f, wallsHeight);
    const float top = door ? h : Clamp(centre + half, 0.0f, wallsHeight);

    engine::PolygonClipper clipper;
    clipper.AddPath(Path2{{0, bottom}, {0, top}, {w, top}, {w, bottom}}, engine::PathRole::Subject);

    const float f = windowFrameSize;
    const float halfW = w * 0.5f;
    // Half the glazed width, measured from the middle: width 1, frame 0.1 and size 0.5 give 0.2,
    // so the hole runs from 0.3 to 0.7.
    const float inner = (halfW - f) * horizontalWindowSize;
    const float left = halfW - inner;
    const float right = halfW + inner;
    const float glassH = verticalWindowSize * (h - 2 * f);
    if (hasWindow) {
        // A door's glazed part hangs from just under the top of its frame.
        const Path2 hole =
            door
                ? Path2{{left, h - f - glassH},
                        {left, h - f},
                        {right, h - f},
                        {right, h - f - glassH}}
                : Path2{{left, bottom + f}, {left, top - f}, {right, top - f}, {right, bottom + f}};
        clipper.AddPath(hole, engine::PathRole::Clip);
    }

    if (sides) {
        // Half the thickness as radius, with the axis at half depth, makes a bar exactly as deep
        // as the panel.
        const float radius = thickness * 0.5f;
        const int hSubs = std::min(horizontalWindowSubs, MaxWindowSubs);
        const int vSubs = std::min(verticalWindowSubs, MaxWindowSubs);
        // Starting at 1 gives one bar fewer than there are panes; counts of 1 or less give none.
        for (int i = 1; i < hSubs; ++i) {
            const float x =
                left +
                (w - f) * horizontalWindowSize * static_cast<float>(i) / static_cast<float>(hSubs) -
                f / 2;
            draft.Add(MeshDraft::Cylinder(radius, kBarSegments, h, true)
                          .Move(Vector3(x, bottom + h / 2, -thickness / 2)));
        }
        // Cylinders stand upright, so the crossbars are laid along x by a quarter turn about z.
        const auto across = engine::AngleAxis(90.0f, engine::Vec3::forward);
        for (int i = 1; i < vSubs; ++i) {
            const float barY =
                bottom + h - f / 2 - glassH * static_cast<float>(i) / static_cast<float>(vSubs);
            draft.Add(MeshDraft::Cylinder(radius, kBarSegments, w, true)
                          .Rotate(across)
                          .Move(Vector3(halfW, barY, -thickness / 2)));
        }
    }

    Paths2 rest;
    // If clipping fails or leaves no panel, the draft holds just the bars added so far.
    if (!clipper.Execute(engine::ClipOperation::Difference, rest, engine::FillRule::EvenOdd) ||
        rest.empty())
        return draft;

    engine::PolygonTessellator tess;
    for (const Path2& contour : rest) {
        // The same contour feeds the face and its band, so their edges coincide.
        tess.AddContour(contour);
        // Holes come out clockwise: their bands must face into the hole.
        if (sides)
            draft.Add(MathUtils::Extrude(contour, Vector3(0, 0, -1), thickness,
                                         engine::SignedArea(contour) < 0.0));
    }
    // The odd rule keeps the glazed hole open inside the outline.
    draft.Add(tess.Tessellate(engine::WindingRule::Odd, Vector3(0, 0, 1), true));
    draft.Paint(engine::Color::white());
    return draft;
}

// The pane spans the whole opening at mid-depth, and the panel covers its margins. Its base must
// follow the same rule as the bottom in GenerateFace to stay aligned.
MeshDraft ProceduralOpening::GenerateGlass(ItemType t, float w, float h) const {
    const float base =
        t == ItemType::Door ? 0.0f : Clamp(yPos + wallsHeight * 0.5f - h * 0.5f, 0.0f, wallsHeight);
    const Vector3 origin(0, base, 0), along(w, 0, 0), up(0, h, 0);
    MeshDraft glass = MeshDraft::Quad(origin, along, up, true);
    // One quad is turned round and a second left as built, so the glass shows from both sides.
    glass.FlipTriangles().FlipNormals();
    glass.Add(MeshDraft::Quad(origin, along, up, true));
    return glass;
}

MeshDraft ProceduralOpening::GenerateHandle(float w, float h) const {
    // handleX and handleY are fractions of the opening: 0.9 on a door 0.8 wide puts the knob at x
    // 0.72.
    return MeshDraft::Sphere(handleRadius, handleSegments, handleSegments, true)
        .Move(Vector3(handleX * w, handleY * h, handleRadius));
}

void ProceduralOpening::OpenCloseDoor(bool open) {
    // The parts turn about their own origin, at the x = 0 edge of the meshes, which acts as the
    // hinge. The rotation is set rather than added, so repeated calls do not accumulate, and a
    // window stays unturned even when open.
    const engine::Quaternion rotation =
        open && type == ItemType::Door ? engine::Euler(0.0f, 45.0f, 0.0f) : engine::QuatIdentity();
    for (engine::MeshFilter* part : {doorMf.get(), glassMf.get(), handleMf.get()})
        if (part) part->transform()->localRotation = rotation;
}

void ProceduralOpening::AddMeshColliders() {
    if (!addMeshColliders) return;
    for (engine::MeshFilter* part : {doorMf.get(), glassMf.get(), handleMf.get()})
        MeshHolder::AddMeshColliderIfMissing(part);
}

}  // namespace Corvane::Designer
