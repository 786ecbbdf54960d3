/*
 * Covers the object tree and the scenes that hold it: sibling order, poses across a change of
 * parent, activity inherited from ancestors, searches, and loading. The tests act on Transform,
 * GameObject and SceneManager and then read the resulting state back. Application::Reset runs on
 * both sides of each test because objects and registered scenes are shared by the whole process.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
class SceneTreeTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

// Lists direct children only, in sibling order.
std::vector<std::string> ChildNames(Transform* t) {
    std::vector<std::string> out;
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject()->name);
    return out;
}
}  // namespace

TEST_F(SceneTreeTest, ChildrenKeepSiblingOrder) {
    auto* root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, root->transform());
    Transform* c = root->transform()->Find("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(root->transform()), (std::vector<std::string>{"c", "a", "b"}));
    // Index 1 is a in the order c, a, b; the request for place 5 ends at 2, the last of three.
    root->transform()->GetChild(1)->SetSiblingIndex(5);  // clamped to the last place
    EXPECT_EQ(ChildNames(root->transform()), (std::vector<std::string>{"c", "b", "a"}));
    // Find takes a path here: b/d means the child d of the child b.
    GameObject::Create("d", root->transform()->Find("b"));
    EXPECT_NE(root->transform()->Find("b/d"), nullptr);
}

TEST_F(SceneTreeTest, SetParentKeepsWorldPoseOrLocalValues) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localRotation = Euler(0, 90, 0);
    auto* child = GameObject::Create("child");
    child->transform()->localPosition = {0, 0, 1};
    // With true the world pose is kept: the child stays at (0, 0, 1), which under this parent
    // takes a local position of (-1, 0, -10).
    child->transform()->SetParent(parent->transform(), true);
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.z, 1, 1e-5);
    auto* other = GameObject::Create("other");
    other->transform()->localPosition = {0, 0, 1};
    // With false the local values are kept, so the world position changes: the offset (0, 0, 1)
    // turns into (1, 0, 0) and adds to the parent's 10, giving 11.
    other->transform()->SetParent(parent->transform(), false);
    p = other->transform()->position();  // +z turned by 90 degrees about y is +x
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // The child already sits under this parent, so the call has to leave the parent at the root.
    parent->transform()->SetParent(child->transform());  // a cycle is refused
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}

// Active in the hierarchy follows every flag up the tree, asked again after each step that can
// change it: own and ancestors' flags, moves under active and inactive parents, a new child of
// an inactive object, and the destroy of an inactive ancestor's sibling.
TEST_F(SceneTreeTest, ActiveInHierarchyFollowsFlagsAndMoves) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    auto* c = GameObject::Create("c", b->transform());
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    // Asks all three levels at each step, so an answer remembered from before a change would show
    // up at the level where it is stale.
    auto expect = [&](const char* step, bool wantA, bool wantB, bool wantC) {
        EXPECT_EQ(a->activeInHierarchy(), wantA) << step;
        EXPECT_EQ(b->activeInHierarchy(), wantB) << step;
        EXPECT_EQ(c->activeInHierarchy(), wantC) << step;
    };
    expect("all on", true, true, true);
    a->SetActive(false);
    expect("root off", false, false, false);
    // The leaf's own flag is cleared while its root is off; turning the root on must not bring the
    // leaf back.
    c->SetActive(false);
    a->SetActive(true);
    expect("root on, leaf off", true, true, false);
    c->SetActive(true);
    expect("leaf on", true, true, true);
    // c keeps its place under b and follows it into the inactive branch, though neither flag
    // changed.
    b->transform()->SetParent(off->transform());
    EXPECT_FALSE(b->activeInHierarchy() || c->activeInHierarchy())
        << "moved under an inactive object";
    auto* late = GameObject::Create("late", c->transform());
    EXPECT_FALSE(late->activeInHierarchy()) << "a new child of an inactive branch";
    // b and c left this root in the earlier move, so they must survive its destruction.
    DestroyImmediate(a);
    EXPECT_FALSE(c->activeInHierarchy()) << "the destroy of its old root changes nothing";
    off->SetActive(true);
    // late was created while the branch was off; it becomes active through off, b and c without
    // being touched itself.
    EXPECT_TRUE(late->activeInHierarchy());
    c->transform()->SetParent(nullptr);
    // Comes after c has left, so it may reach b but not c.
    off->SetActive(false);
    EXPECT_TRUE(c->activeInHierarchy()) << "moved to the root, then its old branch went off";
    EXPECT_FALSE(b->activeInHierarchy());
}

TEST_F(SceneTreeTest, FindByNameTagAndType) {
    auto* a = GameObject::Create("Rooms");
    a->tag = "Room";
    auto* hidden = GameObject::Create("Hidden");
    hidden->tag = "Room";
    AddProbe(hidden, "h");
    // Switched off after its probe was added, so the component exists and only the hierarchy state
    // hides it from the default searches.
    hidden->SetActive(false);
    auto* b = GameObject::Create("Inner", a->transform());
    AddProbe(b, "b");
    EXPECT_EQ(GameObject::Find("Rooms"), a);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Room"), std::vector<GameObject*>{a});
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
    // The search goes below a, which has no probe of its own.
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), b->GetComponent<Probe>());
}

TEST_F(SceneTreeTest, SingleLoadReplacesScenesAndAdditiveAddsOne) {
    // Scenes are numbered in the order they are added: Start is 0 and Editor is 1, the index used
    // for the additive load below.
    SceneManager::AddToBuild("Start", [](Scene&) { GameObject::Create("StartRoot"); });
    SceneManager::AddToBuild("Editor", [](Scene&) { GameObject::Create("EditorRoot"); });
    SceneManager::LoadSceneNow("Start");
    auto* kept = GameObject::Create("Kept");
    SceneManager::DontDestroyOnLoad(kept);
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    EXPECT_EQ(GameObject::Find("EditorRoot"), nullptr) << "loads happen on the next frame";
    Application::Step(0.1f);
    // Start and Editor make two; the place where the kept object lives is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Start");
    // A load without a mode is a single one: it replaces both loaded scenes, and the EditorRoot
    // found afterwards comes from running the builder again.
    SceneManager::LoadScene("Editor");
    Application::Step(0.1f);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("StartRoot"), nullptr);
    EXPECT_NE(GameObject::Find("EditorRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
}

// A test that registers a scene under a name another test registers too must not hand that
// test its own set-up.
TEST_F(SceneTreeTest, ResetForgetsTheScenesOfTheBuild) {
    SceneManager::AddToBuild("Start", [](Scene&) { GameObject::Create("EarlierStart"); });
    Application::Reset();
    EXPECT_FALSE(SceneManager::IsInBuild("Start"));
    SceneManager::AddToBuild("Start", [](Scene&) { GameObject::Create("LaterStart"); });
    // Index 0 now means the later registration, so the numbering starts over after a reset as
    // well.
    ASSERT_NE(SceneManager::LoadSceneNow(0), nullptr);
    EXPECT_NE(GameObject::Find("LaterStart"), nullptr);
    EXPECT_EQ(GameObject::Find("EarlierStart"), nullptr);
}
