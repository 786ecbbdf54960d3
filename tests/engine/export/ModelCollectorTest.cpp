/*
 * Checks which parts of an object tree reach the export model and with what placement. The first
 * test spoils a drawn object in one way per row and looks at whether it and the groups above it
 * survive. The second exports a subtree from inside a transformed parent and checks the root's
 * world placement, the sharing of parts, the totals and the bounds. Both look at the collected
 * model directly, before any writer has touched it.
 */
#include <cmath>
#include <functional>

#include "ExportFixture.h"
#include "engine/export/ModelCollector.h"

using namespace engine;

namespace {
using ModelCollectorTest = ExportFixture;
}  // namespace

TEST_F(ModelCollectorTest, OnlyWhatIsDrawnIsExported) {
    struct Row {
        const char* name;
        std::function<void(GameObject*)> spoil;  // applied to a drawn child of the root
        bool exported;
    };
    const float nan = std::nanf("");
    // Each row breaks one condition for being drawn, and the first breaks none as a control. Rows
    // may edit the shared mesh in place because each gets a fresh triangle. Its valid indices are
    // 0 to 2, so 3 is the first one out of range.
    const Row rows[] = {
        {"drawn", [](GameObject*) {}, true},
        {"inactive", [](GameObject* go) { go->SetActive(false); }, false},
        {"renderer off",
         [](GameObject* go) { go->GetComponent<MeshRenderer>()->SetEnabled(false); }, false},
        {"no mesh", [](GameObject* go) { go->GetComponent<MeshFilter>()->SetMesh(nullptr); },
         false},
        {"empty mesh",
         [](GameObject* go) { go->GetComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>()); },
         false},
        {"vertices but no triangles",
         [](GameObject* go) { go->GetComponent<MeshFilter>()->sharedMesh->triangles.clear(); },
         false},
        {"a vertex that is not finite",
         [nan](GameObject* go) { go->GetComponent<MeshFilter>()->sharedMesh->vertices[1].y = nan; },
         false},
        {"an index past the vertices",
         [](GameObject* go) { go->GetComponent<MeshFilter>()->sharedMesh->triangles[2] = 3; },
         false},
        {"a renderer without a filter",
         [](GameObject* go) { DestroyImmediate(go->GetComponent<MeshFilter>()); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::Reset();
        GameObject* root = GameObject::Create("Root");
        GameObject* group = GameObject::Create("Group", root->transform());
        GameObject* go = Drawn("Item", group->transform(), Triangle());
        // This sibling has no drawn descendant and must not be counted in any row.
        GameObject::Create("Empty", root->transform());
        row.spoil(go);
        const ExportModel model = ModelCollector::Collect(root);
        EXPECT_EQ(model.MeshNodeCount(), row.exported ? 1 : 0);
        // Groups stay only above something drawn; empty objects never.
        EXPECT_EQ(model.nodes.size(), row.exported ? 3u : 0u);
        EXPECT_EQ(model.roots.size(), row.exported ? 1u : 0u);
    }
}

TEST_F(ModelCollectorTest, TheRootKeepsItsWorldPlacementAndPartsAreShared) {
    GameObject* world = GameObject::Create("World");
    world->transform()->localPosition = {10, 0, 0};
    world->transform()->localScale = {2, 2, 2};
    GameObject* root = GameObject::Create("Building", world->transform());
    root->transform()->localPosition = {1, 2, 3};
    auto mesh = Triangle();
    auto paint = std::make_shared<Material>("Paint");
    Drawn("A", root->transform(), mesh, paint);
    Drawn("B", root->transform(), mesh, paint);
    // C repeats the mesh with another material, which makes a second part. The hidden object's own
    // mesh must not add a third.
    Drawn("C", root->transform(), mesh, std::make_shared<Material>("Other"));
    GameObject* hidden = Drawn("Hidden", root->transform(), Triangle());
    hidden->SetActive(false);

    const ExportModel model = ModelCollector::Collect(root);
    ASSERT_EQ(model.roots.size(), 1u);
    const ExportNode& top = model.nodes[static_cast<size_t>(model.roots[0])];
    EXPECT_EQ(top.name, "Building");
    // The parent's scale and position are folded into the root: 10 + 2 * 1 = 12, 2 * 2 = 4 and 2 *
    // 3 = 6. Without this the building would move when exported apart from its parent.
    EXPECT_EQ(top.position, Vector3(12, 4, 6));
    EXPECT_EQ(top.scale, Vector3(2, 2, 2));
    ASSERT_EQ(top.children.size(), 3u);
    EXPECT_EQ(model.parts.size(), 2u) << "one part per mesh and material";
    EXPECT_EQ(model.MeshNodeCount(), 3);
    // Triangles count per placed node, not per part: three nodes of one triangle each, although
    // there are only two parts.
    EXPECT_EQ(model.TriangleCount(), 3);
    const auto box = model.WorldBounds();
    ASSERT_TRUE(box);
    // The unit triangle doubles in size, from x 12 to 14 and y 4 to 6. z is still +6, so the model
    // is in engine space and mirroring is left to the writers.
    EXPECT_EQ(box->min(), Vector3(12, 4, 6));
    EXPECT_EQ(box->max(), Vector3(14, 6, 6));

    // Switching off an ancestor outside the exported subtree must empty the result too.
    world->SetActive(false);
    EXPECT_TRUE(ModelCollector::Collect(root).empty()) << "inactive in the hierarchy";
    EXPECT_TRUE(ModelCollector::Collect(nullptr).empty());
    EXPECT_FALSE(ModelCollector::Collect(nullptr).WorldBounds());
}
