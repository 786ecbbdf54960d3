/*
 * Builds door and window openings through the engine's object system and measures the meshes that
 * come out. The fixture starts each test from a reset application and wires an opening to separate
 * door, glass and handle holders. A test then calls Generate, which stores the corrected
 * parameters and fills those holders, and reads the bounds, signed areas, vertex ranges or
 * rotations back from them. The outline test goes one level lower and calls GenerateFace with the
 * values Generate stored. The last test needs no scene, since it compares parameter objects and
 * parses type names.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "ProceduralTestUtil.h"
#include "building/MeshHolder.h"
#include "building/ProceduralOpening.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"

using namespace Corvane::Designer;
using engine::Application;
using engine::GameObject;
using engine::MeshDraft;
using engine::MeshFilter;
using engine::Vector3;
using proctest::BoundsOf;
using proctest::FacingArea;
using ItemType = DataModel::FloorMapItemType;
using OpeningType = GenericOpening::OpeningType;

namespace {

constexpr float kEps = 1e-4f;
// Used as the stride from one glazing bar to the next in a face draft. The count is taken from a
// sample seven-sided cylinder, so the ranges below follow the mesh builder if its vertex layout
// changes.
const int kBarVertices = MeshDraft::Cylinder(0.01f, 7, 1.0f, true).vertexCount();

class ProceduralOpeningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        settings = proctest::Settings(2.5f, 2.1f, 0.05f);
    }
    void TearDown() override { Application::Reset(); }

    // Each call makes a new opening and points door, glass and handle at its parts, so after a
    // second call these members no longer reach the first opening's meshes. The settings are
    // handed over here, so a test that wants others must assign them before calling.
    ProceduralOpening* MakeOpening() {
        auto* go = GameObject::Create("Opening");
        door = MeshHolder::Create("Door", go->transform());
        glass = MeshHolder::Create("Glass", go->transform());
        handle = MeshHolder::Create("Handle", go->transform());
        return go->AddComponent<ProceduralOpening>([&](ProceduralOpening& o) {
            o.doorMf = door;
            o.glassMf = glass;
            o.handleMf = handle;
            o.buildSettings = settings;
        });
    }

    // What MakeOpening builds its openings with.
    BuildSettings settings;

    MeshFilter* door = nullptr;
    MeshFilter* glass = nullptr;
    MeshFilter* handle = nullptr;
};

struct Rect2 {
    float x0, x1, y0, y1;
};

void ExpectBounds(const engine::Bounds& b, const Rect2& r) {
    EXPECT_NEAR(b.min().x, r.x0, kEps);
    EXPECT_NEAR(b.max().x, r.x1, kEps);
    EXPECT_NEAR(b.min().y, r.y0, kEps);
    EXPECT_NEAR(b.max().y, r.y1, kEps);
}

}  // namespace

TEST_F(ProceduralOpeningTest, OnlyDoorsAndWindowsAreBuilt) {
    for (ItemType t : {ItemType::Opening, ItemType::Room, ItemType::Outside}) {
        SCOPED_TRACE(static_cast<int>(t));
        ProceduralOpening* op = MakeOpening();
        op->Generate(t, 0.9f, 2.0f, 0.3f, true, true, 0.05f, 0.5f, 0.5f, 3, 3, 2.5f, 0.06f);
        EXPECT_EQ(op->type, ItemType::Room);
        // The call asked for a width of 0.9, so 1.0 shows that the parameters were left alone. For
        // the Room item this check matters most, because its type would read Room either way.
        EXPECT_EQ(op->width, 1.0f);
        EXPECT_FALSE(op->hasWindow);
        for (MeshFilter* part : {door, glass, handle}) EXPECT_EQ(part->sharedMesh, nullptr);
    }
    // The overload that takes a whole GenericOpening follows the same rule: a plain opening gets
    // no door mesh.
    ProceduralOpening* op = MakeOpening();
    GenericOpening plain;
    plain.type = OpeningType::Opening;
    plain.width = 1.0f;
    op->Generate(plain, 2.5f, 0.06f);
    EXPECT_EQ(door->sharedMesh, nullptr);
}

TEST_F(ProceduralOpeningTest, DoorHeightComesFromTheBuilding) {
    // The expected height is the smaller of the building's door height and its wall height. With
    // doors 2.1 and walls 2.5 it is 2.1; with doors 2.8 and walls 2.5 it is 2.5. The 2.4 asked for
    // lies between the two results, so it acts neither as the value nor as a limit.
    struct Row {
        float doorsHeight, wallsHeight, asked, expected;
    };
    for (const Row& row : std::vector<Row>{{2.1f, 2.5f, 2.4f, 2.1f}, {2.8f, 2.5f, 2.4f, 2.5f}}) {
        SCOPED_TRACE(row.doorsHeight);
        Application::Reset();
        // Has to come before MakeOpening, which passes these heights on to the component.
        settings = proctest::Settings(row.wallsHeight, row.doorsHeight, 0.05f);
        ProceduralOpening* op = MakeOpening();
        op->Generate(ItemType::Door, 0.9f, row.asked, 0, false, false, 0.05f, 0.9f, 0.5f, 1, 1,
                     row.wallsHeight, 0.06f);
        EXPECT_FLOAT_EQ(op->height, row.expected);
        EXPECT_TRUE(op->hasHandle);
        ExpectBounds(door->sharedMesh->bounds, {0, 0.9f, 0, row.expected});
        ExpectBounds(glass->sharedMesh->bounds, {0, 0.9f, 0, row.expected});
    }
}

// One front face: glazing bars first (7-sided cylinders), then one edge band per contour (16
// vertices each), then the face itself.
TEST_F(ProceduralOpeningTest, FaceOutlineGlassHoleAndBars) {
    struct Row {
        const char* name;
        ItemType type;
        float width, height, yPos;
        bool hasWindow;
        float frame, sizeH, sizeV;
        int subsH, subsV;
        // A door stands on the floor whatever yPos says. A window is centred in the wall and then
        // shifted by yPos: (2.5 - 1.0) / 2 + 0.2 puts the first row's lower edge at 0.95.
        Rect2 outline;
        // In a door the glass sizes are fractions of what the frame leaves. The glazed row has 0.9
        // - 2 * 0.05 = 0.8 of width, times 0.8 gives 0.64, centred from 0.13 to 0.77. Its height
        // is 0.5 * 2.0 = 1.0, hung from 2.05 down to 1.05. A window's hole is its outline less the
        // frame.
        std::optional<Rect2> hole;
        std::vector<Vector3> barCentres;  // empty with barCount: positions not checked
        // Each direction has one bar fewer than its subdivisions, so 3 by 1 gives two bars and 1
        // by 1 gives none. The INT_MAX row is limited to MaxWindowSubs in both directions.
        int barCount;
        double faceArea;
    };
    const std::vector<Row> rows = {
        {"window, given glass sizes ignored",
         ItemType::Window,
         1.2f,
         1.0f,
         0.2f,
         false,
         0.05f,
         0.3f,
         0.3f,
         2,
         2,
         {0, 1.2f, 0.95f, 1.95f},
         Rect2{0.05f, 1.15f, 1.0f, 1.9f},
         {{0.6f, 1.45f, -0.03f}, {0.6f, 1.475f, -0.03f}},
         2,
         1.2 * 1.0 - 1.1 * 0.9},
        {"solid door keeps its bars",
         ItemType::Door,
         0.9f,
         2.4f,
         0.7f,
         false,
         0.05f,
         0.9f,
         0.5f,
         2,
         2,
         {0, 0.9f, 0, 2.1f},
         std::nullopt,
         {},
         2,
         0.9 * 2.1},
        {"solid door without subdivisions",
         ItemType::Door,
         0.9f,
         2.4f,
         0,
         false,
         0.05f,
         0.9f,
         0.5f,
         1,
         1,
         {0, 0.9f, 0, 2.1f},
         std::nullopt,
         {},
         0,
         0.9 * 2.1},
        {"glazed door hangs its glass under the frame top",
         ItemType::Door,
         0.9f,
         2.1f,
         0,
         true,
         0.05f,
         0.8f,
         0.5f,
         3,
         1,
         {0, 0.9f, 0, 2.1f},
         Rect2{0.13f, 0.77f, 1.05f, 2.05f},
         {},
         2,
         0.9 * 2.1 - 0.64 * 1.0},
        {"subdivisions from a file are capped",
         ItemType::Door,
         0.9f,
         2.1f,
         0,
         false,
         0.05f,
         0.9f,
         0.5f,
         INT_MAX,
         INT_MAX,
         {0, 0.9f, 0, 2.1f},
         std::nullopt,
         {},
         2 * (ProceduralOpening::MaxWindowSubs - 1),
         0.9 * 2.1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProceduralOpening* op = MakeOpening();
        op->Generate(row.type, row.width, row.height, row.yPos, row.hasWindow, false, row.frame,
                     row.sizeH, row.sizeV, row.subsH, row.subsV, 2.5f, 0.06f);
        // Generate must run first: it stores the corrected height, 2.1 for a door asked to be 2.4,
        // and the face is built from the stored values.
        const MeshDraft face = op->GenerateFace(op->type, op->width, op->height, op->yPos, true);
        EXPECT_EQ(face.name, "Face");

        const int contours = row.hole ? 2 : 1;
        const size_t barsEnd = static_cast<size_t>(row.barCount * kBarVertices);
        const size_t bandsEnd = barsEnd + 16 * contours;
        // Asserted rather than expected, because the ranges below index the vertices by these
        // counts. The face itself has four corners for each contour.
        ASSERT_EQ(face.vertexCount(), int(bandsEnd) + 4 * contours);
        for (size_t k = 0; k < row.barCentres.size(); ++k) {
            const auto b = BoundsOf(face.vertices, k * kBarVertices, (k + 1) * kBarVertices);
            // A seven-sided bar's box is off its axis by under 2 mm.
            EXPECT_LT(engine::Distance(b.center, row.barCentres[k]), 2e-3f) << k;
        }
        ExpectBounds(BoundsOf(face.vertices, bandsEnd), row.outline);
        EXPECT_NEAR(FacingArea(face, {0, 0, 1}, bandsEnd), row.faceArea, 1e-4);

        // Bands run from the face back through the panel; the hole's band faces into the hole.
        for (int c = 0; c < contours; ++c) {
            const size_t first = barsEnd + 16 * c;
            const auto band = BoundsOf(face.vertices, first, first + 16);
            EXPECT_NEAR(band.min().z, -0.06f, kEps);
            EXPECT_NEAR(band.max().z, 0.0f, kEps);
            // The bands are told apart by width, not by order: the one narrower than the panel
            // belongs to the hole.
            const bool isHole = band.size().x < row.width - kEps;
            if (isHole) ExpectBounds(band, *row.hole);
            for (size_t v = first; v < first + 16; ++v) {
                // With z dropped, the vector points from the vertex towards the panel's middle.
                // Normals of the hole's band lean along it, those of the outer band against it.
                Vector3 toCentre = band.center - face.vertices[v];
                toCentre.z = 0;
                EXPECT_EQ(engine::Dot(face.normals[v], toCentre) > 0, isHole) << v;
            }
        }
    }
}

TEST_F(ProceduralOpeningTest, PanelGlassAndHandles) {
    ProceduralOpening* op = MakeOpening();
    op->Generate(ItemType::Door, 1.0f, 2.0f, 0, false, false, 0.05f, 0.9f, 0.5f, 1, 1, 2.5f, 0.06f);
    const engine::Mesh& panel = *door->sharedMesh;
    EXPECT_EQ(panel.name, "Opening");
    // Front at +t/2 looking +z, back at -t/2 looking -z, each covering the whole door.
    double front = 0, back = 0;
    for (size_t i = 0; i < panel.triangles.size(); i += 3) {
        const Vector3 &a = panel.vertices[panel.triangles[i]],
                      &b = panel.vertices[panel.triangles[i + 1]],
                      &c = panel.vertices[panel.triangles[i + 2]];
        // Signed area seen along z, so front triangles add and back ones subtract. Testing two
        // corners for the plane is enough: an edge band triangle may also have two corners there,
        // but it stands at right angles to the face and adds zero.
        const double z = 0.5 * glm::cross(b - a, c - a).z;
        if (std::abs(a.z - 0.03f) < kEps && std::abs(b.z - 0.03f) < kEps) front += z;
        if (std::abs(a.z + 0.03f) < kEps && std::abs(b.z + 0.03f) < kEps) back += z;
    }
    EXPECT_NEAR(front, 2.1, 1e-4);  // the building's door height, not the 2.0 asked for
    EXPECT_NEAR(back, -2.1, 1e-4);
    EXPECT_NEAR(panel.bounds.min().z, -0.03f, kEps);
    EXPECT_NEAR(panel.bounds.max().z, 0.03f, kEps);

    // Glass: both sides, in the plane z = 0.
    const engine::Mesh& pane = *glass->sharedMesh;
    EXPECT_EQ(pane.vertexCount(), 8);
    engine::Mesh half = pane;
    // Triangles are cut from a copy, leaving the shared mesh whole. The first half is the front
    // side with area 2.1; over the full pane the two sides cancel to zero.
    half.triangles.resize(pane.triangles.size() / 2);
    EXPECT_NEAR(FacingArea(half, {0, 0, 1}), 2.1, 1e-4);
    EXPECT_NEAR(FacingArea(pane, {0, 0, 1}), 0.0, 1e-4);
    EXPECT_EQ(pane.bounds.size().z, 0.0f);

    // Handles: one sphere on each side of the leaf.
    const engine::Mesh& knobs = *handle->sharedMesh;
    const size_t n = knobs.vertices.size() / 2;
    const auto frontKnob = BoundsOf(knobs.vertices, 0, n);
    const auto backKnob = BoundsOf(knobs.vertices, n);
    // The knob's height of 1.05 is half of the corrected 2.1, and its centre lies 0.03 beyond the
    // leaf's surface, which is itself at 0.03.
    EXPECT_LT(engine::Distance(frontKnob.center, {0.9f, 1.05f, 0.03f + 0.03f}), kEps);
    EXPECT_LT(engine::Distance(backKnob.center, {0.9f, 1.05f, -0.03f - 0.03f}), kEps);

    // A window's glass sits at its own height; windows have no handles.
    ProceduralOpening* window = MakeOpening();
    window->Generate(ItemType::Window, 1.0f, 1.0f, 0.5f, false, false, 0.05f, 1, 1, 1, 1, 2.5f,
                     0.06f);
    // MakeOpening has moved glass and handle on to the window's parts. The pane starts at (2.5 -
    // 1.0) / 2 + 0.5 = 1.25.
    ExpectBounds(glass->sharedMesh->bounds, {0, 1.0f, 1.25f, 2.25f});
    EXPECT_EQ(handle->sharedMesh, nullptr);
}

TEST_F(ProceduralOpeningTest, OpenDoorTurnsAndWindowsNeverOpen) {
    struct Row {
        ItemType type;
        bool open;
        float yaw;
    };
    for (const Row& row : std::vector<Row>{{ItemType::Door, true, 45.0f},
                                           {ItemType::Door, false, 0.0f},
                                           {ItemType::Window, true, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(row.type) * 10 + row.open);
        ProceduralOpening* op = MakeOpening();
        // Set before Generate, which is the call that has to act on it.
        op->addMeshColliders = true;
        op->Generate(row.type, 0.9f, 1.0f, 0, false, row.open, 0.05f, 1, 1, 1, 1, 2.5f, 0.06f);
        const engine::Quaternion expected = engine::Euler(0, row.yaw, 0);
        // Door, glass and handle must share one rotation, or the glass and knobs would stay behind
        // when the leaf turns.
        for (MeshFilter* part : {door, glass, handle}) {
            EXPECT_LT(engine::Angle(part->transform()->localRotation, expected), 1e-3f);
            EXPECT_NE(part->GetComponent<engine::MeshCollider>(), nullptr);
        }
    }
}

TEST_F(ProceduralOpeningTest, GenericOpeningCarriesTheItemParameters) {
    DataModel::FloorMapItem item;
    item.width = 0.8f;
    item.height = 1.1f;
    item.ypos = 0.4f;
    item.hasWindow = true;
    item.isOpen = true;
    item.windowFrameSize = 0.03f;
    item.windowSizeH = 0.7f;
    item.windowSizeV = 0.6f;
    item.windowSubDivH = 3;
    item.windowSubDivV = 4;
    const GenericOpening fromItem(OpeningType::Window, {1, 0, 2}, item);

    struct MenuEntry {  // the accessors of an editor menu entry
        float Width() const { return 0.8f; }
        float Height() const { return 1.1f; }
        float YPos() const { return 0.4f; }
        bool HasWindow() const { return true; }
        bool IsOpen() const { return true; }
        float WindowFrameSize() const { return 0.03f; }
        float WindowSizeH() const { return 0.7f; }
        float WindowSizeV() const { return 0.6f; }
        int WindowSubDivH() const { return 3; }
        int WindowSubDivV() const { return 4; }
    };
    // The constructor reads this local type through its accessors. The values match the item's, so
    // a field that one constructor skips or mixes up shows as a difference.
    const GenericOpening fromMenu(OpeningType::Window, {1, 0, 2}, MenuEntry{});
    EXPECT_EQ(fromItem, fromMenu);
    EXPECT_EQ(fromItem.xPos, 0.0f);
    EXPECT_EQ(fromItem.direction, Vector3(0.0f));
    // Equality alone would miss a swap made by both constructors. The subdivisions are 3 and 4, so
    // an exchange would show here.
    EXPECT_EQ(fromItem.windowSubDivV, 4);
    EXPECT_EQ(fromItem.worldPos, Vector3(1, 0, 2));

    struct Row {
        const char* text;
        OpeningType type;
    };
    // Names are matched with their case, and whatever is not recognised becomes a door, the empty
    // text and lower-case "window" included.
    for (const Row& row : std::vector<Row>{{"Door", OpeningType::Door},
                                           {"Window", OpeningType::Window},
                                           {"Opening", OpeningType::Opening},
                                           {"", OpeningType::Door},
                                           {"window", OpeningType::Door},
                                           {"Room", OpeningType::Door}})
        EXPECT_EQ(GenericOpening::ParseOpeningType(row.text), row.type) << row.text;
}
