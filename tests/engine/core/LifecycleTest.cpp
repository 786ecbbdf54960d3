/*
 * Pins down the order and timing of component callbacks by comparing the log that Probe writes
 * with an exact expected list. A test builds objects, advances frames with Application::Step, and
 * drains the log between actions so that each comparison covers only what happened since the last
 * one. Waking and enabling are seen right after the action that causes them, while Start, the
 * updates and deferred destruction need a Step.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
class LifecycleTest : public ::testing::Test {
  protected:
    // The log is static and outlives each test, so it is emptied after the reset, which also drops
    // anything noted while old objects were torn down.
    void SetUp() override {
        Application::Reset();
        Probe::log.clear();
    }
    void TearDown() override { Application::Reset(); }
    // Hands over the entries and leaves the log empty, so calling it twice in a row gives an empty
    // list the second time.
    std::vector<std::string> TakeLog() { return std::exchange(Probe::log, {}); }
};
using Log = std::vector<std::string>;
}  // namespace

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
    auto* go = GameObject::Create("a");
    AddProbe(go, "a");
    EXPECT_EQ(TakeLog(), (Log{"a.Awake", "a.OnEnable"}));
    Application::Step(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"a.Start", "a.Update", "a.LateUpdate"}));
    Application::Step(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"a.Update", "a.LateUpdate"}));
    // The object still takes part in the next frame's Update and LateUpdate before it is disabled
    // and destroyed.
    Destroy(go);
    EXPECT_TRUE(TakeLog().empty()) << "Destroy waits for the end of the frame";
    Application::Step(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, UpdatesFollowCreationOrderAndNewObjectsStartNextFrame) {
    auto* a = AddProbe(GameObject::Create("a"), "a");
    AddProbe(GameObject::Create("b"), "b");
    // The frame check makes c appear during the first Step, in the middle of the Update pass,
    // before b has had its turn.
    a->onUpdate = [](Probe& p) {
        if (Time::frameCount == 1) AddProbe(GameObject::Create("c"), "c");
        p.onUpdate = nullptr;
    };
    TakeLog();
    Application::Step(0.1f);
    // c wakes at once, inside a's Update, but gets neither Start nor an update in this frame.
    EXPECT_EQ(TakeLog(), (Log{"a.Start", "b.Start", "a.Update", "c.Awake", "c.OnEnable", "b.Update",
                              "a.LateUpdate", "b.LateUpdate"}));
    Application::Step(0.1f);
    // Start runs for c ahead of every Update of the frame, even that of the older a.
    EXPECT_EQ(TakeLog(), (Log{"c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                              "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DeferredDestroyKeepsObjectUntilEndOfFrame) {
    auto* victim = GameObject::Create("victim");
    AddProbe(victim, "v");
    Ref<GameObject> ref(victim);
    auto* killer = AddProbe(GameObject::Create("killer"), "k");
    // The check runs inside the callback because the victim is gone by the time Step returns.
    killer->onUpdate = [&](Probe&) {
        Destroy(victim);
        EXPECT_TRUE(ref) << "still there during the frame";
    };
    Application::Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateSkipsTheDestroyedOnes) {
    auto* a = AddProbe(GameObject::Create("a"), "a");
    auto* b = GameObject::Create("b");
    AddProbe(b, "b");
    // Uses up the Start calls, so that the compared frame holds only updates and the destruction.
    Application::Step(0.1f);
    TakeLog();
    // b was created after a, so its Update is still due in this frame when it is destroyed and
    // must be dropped from the running pass.
    a->onUpdate = [&](Probe&) { DestroyImmediate(b); };
    Application::Step(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParent) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    AddProbe(child, "child");
    Ref<GameObject> childRef(child);
    // The parent carries no probe, so all log entries come from the child going down with it.
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(TakeLog(),
              (Log{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnDestroy"}));
}

TEST_F(LifecycleTest, ActivationDrivesAwakeEnableAndDisable) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent->transform());
    AddProbe(child, "c");
    // A whole frame passes to show that Awake is held back, not merely postponed to the next Step.
    Application::Step(0.1f);
    EXPECT_TRUE(TakeLog().empty()) << "nothing wakes under an inactive parent";
    parent->SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"c.Awake", "c.OnEnable"}));
    Application::Step(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"c.Start", "c.Update", "c.LateUpdate"}));
    parent->SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"c.OnDisable"}));
    // Only OnEnable follows, since the component already had its Awake and Start; neither is
    // repeated when it becomes active again.
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(TakeLog(), (Log{"c.OnEnable"})) << "moving out from under an inactive parent";
}

// What Awake does to the tree decides whether OnEnable follows it.
TEST_F(LifecycleTest, OnEnableFollowsWhatAwakeDidToTheTree) {
    // Each case supplies the body of Awake and the log it should lead to; OnEnable is expected
    // only if the object is active in the hierarchy once Awake has returned.
    struct Case {
        const char* what;
        std::function<void(GameObject* self, GameObject* off, GameObject* other)> awake;
        Log log;
    };
    const std::vector<Case> cases{
        {"switches its object off",
         [](GameObject* self, GameObject*, GameObject*) { self->SetActive(false); },
         {"p.Awake"}},
        {"moves its object under an inactive one",
         [](GameObject* self, GameObject* off, GameObject*) {
             self->transform()->SetParent(off->transform());
         },
         {"p.Awake"}},
        {"switches another object off",
         [](GameObject*, GameObject*, GameObject* other) { other->SetActive(false); },
         {"p.Awake", "p.OnEnable"}},
        {"switches its object off and on again",
         [](GameObject* self, GameObject*, GameObject*) {
             // Off and on within Awake leaves a single OnEnable and no OnDisable, because the
             // component was not yet enabled when its object went off.
             self->SetActive(false);
             self->SetActive(true);
         },
         {"p.Awake", "p.OnEnable"}},
    };
    for (const Case& c : cases) {
        // The fixture resets only once per test, so each case clears the tree and the log for
        // itself.
        Application::Reset();
        TakeLog();
        auto* off = GameObject::Create("off");
        off->SetActive(false);
        auto* other = GameObject::Create("other");
        auto* self = GameObject::Create("self");
        // The setup function runs before Awake, which is why the hook and the label must be set
        // here and not on the returned pointer.
        self->AddComponent<Probe>([&](Probe& p) {
            p.label = "p";
            p.onAwake = [&](Probe&) { c.awake(self, off, other); };
        });
        EXPECT_EQ(TakeLog(), c.log) << c.what;
    }
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButDoesNotStartOrUpdate) {
    auto* go = GameObject::Create("a");
    // Disabled before it wakes: Awake still runs, but OnEnable, Start and the updates wait until
    // it is enabled.
    auto* p = go->AddComponent<Probe>([](Probe& p) {
        p.label = "a";
        p.SetEnabled(false);
    });
    Application::Step(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"a.Awake"}));
    p->SetEnabled(true);
    Application::Step(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateWakesTheTreeOnlyOnceBuilt) {
    // The "built root" entry marks a moment when the root already has its probe but the builder
    // has not finished. Its place ahead of root.Awake shows that callbacks are held until the
    // builder returns, so an Awake can rely on the children being there.
    Template t{"Thing", [](Transform* parent) {
                   auto* root = GameObject::Create("Thing", parent);
                   AddProbe(root, "root");
                   Probe::log.push_back("built root");
                   auto* child = GameObject::Create("Part", root->transform());
                   AddProbe(child, "part");
                   return root;
               }};
    auto* holder = GameObject::Create("holder");
    GameObject* go = Instantiate(t, holder->transform());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "Thing(Clone)");
    EXPECT_EQ(go->transform()->parent(), holder->transform());
    // The root gets both Awake and OnEnable before its child gets either.
    EXPECT_EQ(TakeLog(),
              (Log{"built root", "root.Awake", "root.OnEnable", "part.Awake", "part.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    auto* go = GameObject::Create("a");
    auto* p = AddProbe(go, "a");
    Destroy(p);
    // The component can still be looked up until the frame ends, just like an object that is
    // waiting to be destroyed.
    EXPECT_EQ(go->GetComponent<Probe>(), p);
    Application::Step(0.1f);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
}
