/*
 * Checks that openings with equal fields share one set of meshes and that the cache behind them
 * finds, keeps and drops sets as it should. Some checks go through ProceduralOpening::GenerateMesh
 * and compare the mesh pointers left on the filters; others call OpeningMeshCache::Get directly
 * with a factory that counts its calls, so a count that stays put means a hit. The cache is
 * reached through static functions and outlives single openings, which is why the fixture resets
 * the engine around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "building/MeshHolder.h"
#include "building/OpeningMeshCache.h"
#include "building/ProceduralOpening.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

using namespace Corvane::Designer;
using engine::Application;
using engine::GameObject;
using ItemType = DataModel::FloorMapItemType;
using Key = OpeningMeshCache::Key;
using Meshes = OpeningMeshCache::Meshes;

namespace {

// The reset also empties the cache, so entries and counts from one test cannot leak into the next.
class OpeningMeshCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }

    // A 0.9 m door with a glazed part and handles, built from its fields.
    static ProceduralOpening* MakeDoor() {
        auto* go = GameObject::Create("Opening");
        auto* door = MeshHolder::Create("Door", go->transform());
        auto* glass = MeshHolder::Create("Glass", go->transform());
        auto* handle = MeshHolder::Create("Handle", go->transform());
        // Fields not set here keep their class defaults. Two doors made here therefore agree in
        // all fields, and a test can change a single one.
        return go->AddComponent<ProceduralOpening>([&](ProceduralOpening& o) {
            o.doorMf = door;
            o.glassMf = glass;
            o.handleMf = handle;
            o.type = ItemType::Door;
            o.width = 0.9f;
            o.height = 2.1f;
            o.hasWindow = true;
            o.hasHandle = true;
        });
    }

    // Compares contents, not pointers. No tolerance is passed, since both sides come from the same
    // building code run on the same fields.
    static void ExpectSameGeometry(const engine::Mesh& a, const engine::Mesh& b) {
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.vertices, b.vertices);
        EXPECT_EQ(a.normals, b.normals);
        EXPECT_EQ(a.uv, b.uv);
        EXPECT_EQ(a.triangles, b.triangles);
    }

    // What the insert shows is what it would build on its own.
    static void ExpectAsBuilt(const ProceduralOpening& o) {
        // A key that left out a field would hand this insert the meshes of a different one;
        // comparing with a newly created set brings that to light.
        const Meshes fresh = o.CreateMeshes();
        ExpectSameGeometry(*o.doorMf->sharedMesh, *fresh.panel);
        ExpectSameGeometry(*o.glassMf->sharedMesh, *fresh.glass);
        // Without handles the handle meshes are not dereferenced, as there may be none.
        if (o.hasHandle) ExpectSameGeometry(*o.handleMf->sharedMesh, *fresh.handles);
    }

    // Counts how often the cache had to make a set. The null handles stand for an insert that has
    // none.
    static Meshes Make(int& calls) {
        ++calls;
        return {std::make_shared<engine::Mesh>("Opening"), std::make_shared<engine::Mesh>("Quad"),
                nullptr};
    }
};

}  // namespace

TEST_F(OpeningMeshCacheTest, IdenticalInsertsShareTheirMeshesAndEveryFieldCounts) {
    ProceduralOpening* first = MakeDoor();
    first->GenerateMesh();
    ProceduralOpening* same = MakeDoor();
    same->GenerateMesh();
    EXPECT_EQ(same->doorMf->sharedMesh, first->doorMf->sharedMesh);
    EXPECT_EQ(same->glassMf->sharedMesh, first->glassMf->sharedMesh);
    EXPECT_EQ(same->handleMf->sharedMesh, first->handleMf->sharedMesh);
    ExpectAsBuilt(*same);

    struct Row {
        std::string name;
        std::function<void(ProceduralOpening&)> change;
    };
    // Each row changes one field of a fresh door, such as the width from 0.9 to 1.0, so a failing
    // row names the field that the key does not cover.
    const std::vector<Row> rows{
        {"type", [](ProceduralOpening& o) { o.type = ItemType::Window; }},
        {"width", [](ProceduralOpening& o) { o.width = 1.0f; }},
        {"height", [](ProceduralOpening& o) { o.height = 2.0f; }},
        {"yPos", [](ProceduralOpening& o) { o.yPos = 0.1f; }},
        {"wallsHeight", [](ProceduralOpening& o) { o.wallsHeight = 2.5f; }},
        {"thickness", [](ProceduralOpening& o) { o.thickness = 0.05f; }},
        {"windowFrameSize", [](ProceduralOpening& o) { o.windowFrameSize = 0.03f; }},
        {"horizontalWindowSize", [](ProceduralOpening& o) { o.horizontalWindowSize = 0.5f; }},
        {"verticalWindowSize", [](ProceduralOpening& o) { o.verticalWindowSize = 0.3f; }},
        {"horizontalWindowSubs", [](ProceduralOpening& o) { o.horizontalWindowSubs = 3; }},
        {"verticalWindowSubs", [](ProceduralOpening& o) { o.verticalWindowSubs = 3; }},
        {"hasWindow", [](ProceduralOpening& o) { o.hasWindow = false; }},
        {"hasHandle", [](ProceduralOpening& o) { o.hasHandle = false; }},
        {"handleRadius", [](ProceduralOpening& o) { o.handleRadius = 0.04f; }},
        {"handleX", [](ProceduralOpening& o) { o.handleX = 0.1f; }},
        {"handleY", [](ProceduralOpening& o) { o.handleY = 0.4f; }},
        {"handleSegments", [](ProceduralOpening& o) { o.handleSegments = 8; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProceduralOpening* other = MakeDoor();
        row.change(*other);
        other->GenerateMesh();
        // Door and glass meshes must differ even when the field concerns the handles alone, such
        // as handleRadius: the three meshes are kept as one set under one key.
        EXPECT_NE(other->doorMf->sharedMesh, first->doorMf->sharedMesh);
        EXPECT_NE(other->glassMf->sharedMesh, first->glassMf->sharedMesh);
        ExpectAsBuilt(*other);
    }
    // Opening a door turns its parts; the meshes stay shared.
    ProceduralOpening* open = MakeDoor();
    open->isOpen = true;
    open->GenerateMesh();
    EXPECT_EQ(open->doorMf->sharedMesh, first->doorMf->sharedMesh);
}

// A rebuild destroys every insert before making the same ones again: the meshes must still be
// there, and only a reset of the engine lets them go.
TEST_F(OpeningMeshCacheTest, MeshesOutliveTheirInsertsUntilAReset) {
    Key key;
    key.Add(1).Add(0.9f);
    int calls = 0;
    // The returned set is a temporary that dies at the end of this statement, and a weak pointer
    // does not keep a mesh alive. From here on the cache alone holds it.
    std::weak_ptr<engine::Mesh> first =
        OpeningMeshCache::Get(key, [&] { return Make(calls); }).panel;
    const Meshes again = OpeningMeshCache::Get(key, [&] { return Make(calls); });
    EXPECT_EQ(calls, 1) << "nobody held the first meshes";
    EXPECT_EQ(again.panel, first.lock());
    // A null member is part of the stored set and comes back as null; it does not count as a miss.
    EXPECT_EQ(again.handles, nullptr);

    Application::Reset();
    EXPECT_EQ(OpeningMeshCache::EntryCount(), 0u);
    EXPECT_NE(again.panel, nullptr) << "meshes still shown stay valid";
    // The key is unchanged, so the second call of the factory can only come from the emptied
    // cache.
    OpeningMeshCache::Get(key, [&] { return Make(calls); });
    EXPECT_EQ(calls, 2);
}

TEST_F(OpeningMeshCacheTest, TheLeastRecentlyUsedSizeGoesFirst) {
    int calls = 0;
    auto get = [&](float size) {
        Key k;
        k.Add(size);
        return OpeningMeshCache::Get(k, [&] { return Make(calls); });
    };
    // No size in the loop is negative, so -1 cannot fall together with one of them. As the first
    // entry made, it would also be the first to go if age rather than last use decided.
    const Meshes kept = get(-1.0f);
    // Sizes a user dragged through and left behind do not pile up; one in use meanwhile stays.
    for (int i = 0; i < 1000; ++i) {
        get(static_cast<float>(i) * 0.01f);
        // Looked up at 0, 100 and so on up to 900. A hundred new sizes arrive between two lookups,
        // so the entry survives because each lookup marks it as used again.
        if (i % 100 == 0) {
            EXPECT_EQ(get(-1.0f).panel, kept.panel) << i;
        }
    }
    EXPECT_EQ(OpeningMeshCache::EntryCount(), OpeningMeshCache::MaxEntries);
    // One call for -1 and one for each of the 1000 sizes; the ten repeated lookups of -1 add none.
    EXPECT_EQ(calls, 1001);
    get(999 * 0.01f);
    EXPECT_EQ(calls, 1001) << "recent sizes are kept";
    get(0.0f);
    EXPECT_EQ(calls, 1002) << "the oldest size was dropped";
    // Bringing back size 0 pushed out another entry, so the count stays at the limit.
    EXPECT_EQ(OpeningMeshCache::EntryCount(), OpeningMeshCache::MaxEntries);
}

TEST_F(OpeningMeshCacheTest, KeysCompareBitForBit) {
    auto one = [](float v) {
        Key k;
        k.Add(v);
        return k;
    };
    // The two zeros differ in their sign bit, yet they describe the same geometry and must give
    // one key. Equal keys need equal hashes too, or a hashed lookup would miss.
    EXPECT_EQ(one(0.0f), one(-0.0f));
    EXPECT_EQ(one(0.0f).Hash(), one(-0.0f).Hash());
    // nextafter gives the neighbouring float, so the smallest possible change of a size already
    // makes another key.
    EXPECT_NE(one(0.9f), one(std::nextafter(0.9f, 1.0f)));
    // NaN is unequal to itself under ==, so a key compared by float value would miss on each
    // lookup and build its meshes again.
    EXPECT_EQ(one(std::nanf("")), one(std::nanf(""))) << "the same input finds its meshes";
    // The values are the same and only their order differs; without this, swapping two fields such
    // as width and height would find the wrong meshes.
    Key a, b;
    a.Add(1.0f).Add(2.0f);
    b.Add(2.0f).Add(1.0f);
    EXPECT_NE(a, b);
}
