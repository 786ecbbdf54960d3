#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
class ComponentLookupTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

struct Part : Behaviour {};
struct Handle;
Handle* foundWhileDestroyed = nullptr;
// Final types are matched by their exact type, other types by a cast: both must agree.
struct Handle final : Part {
    int value = 0;
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
    void OnDestroy() override;
};
struct Tag final : Component {};

void Handle::OnDestroy() {
    foundWhileDestroyed = GetComponent<Handle>();
}
}  // namespace

TEST_F(ComponentLookupTest, FindsByExactAndBaseTypeAndSkipsDestroyedOnes) {
    GameObject* go = GameObject::Create("go");
    EXPECT_EQ(go->GetComponent<Handle>(), nullptr);
    auto* tag = go->AddComponent<Tag>();
    auto* first = go->AddComponent<Handle>();
    auto* second = go->AddComponent<Handle>();

    // The transform is a component too: lookups of a base of it still find it first.
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    EXPECT_EQ(go->GetComponent<Component>(), go->transform());
    EXPECT_EQ(go->GetComponents<Component>().size(), 4u);
    EXPECT_EQ(go->GetComponent<Tag>(), tag);
    EXPECT_EQ(go->GetComponent<Part>(), first);
    EXPECT_EQ(go->GetComponent<Behaviour>(), first);
    EXPECT_EQ(go->GetComponents<Handle>(), (std::vector<Handle*>{first, second}));

    // While it is being destroyed a component is no longer found; then it is gone.
    DestroyImmediate(first);
    EXPECT_EQ(foundWhileDestroyed, second);
    EXPECT_EQ(go->GetComponent<Part>(), second);
    EXPECT_EQ(go->GetComponents<Handle>(), (std::vector<Handle*>{second}));
}

// The set-up runs before Awake whatever callable carries it; an empty one is skipped.
TEST_F(ComponentLookupTest, SetUpRunsBeforeAwakeFromAnyCallable) {
    GameObject* go = GameObject::Create("go");
    const int seven = 7;
    EXPECT_EQ(go->AddComponent<Handle>([&](Handle& h) { h.value = seven; })->valueAtAwake, 7);
    const std::function<void(Handle&)> set = [](Handle& h) { h.value = 3; };
    EXPECT_EQ(go->AddComponent<Handle>(set)->valueAtAwake, 3);
    EXPECT_EQ(go->AddComponent<Handle>(std::function<void(Handle&)>())->valueAtAwake, 0);
    EXPECT_EQ(go->AddComponent<Handle>(nullptr)->valueAtAwake, 0);
    void (*plain)(Handle&) = nullptr;
    EXPECT_EQ(go->AddComponent<Handle>(plain)->valueAtAwake, 0);
    EXPECT_EQ(go->GetComponents<Handle>().size(), 5u);
}

// Objects get their liveness slot only when a Ref is first taken; a Ref taken late still
// reads null once the object is gone.
TEST_F(ComponentLookupTest, ARefTakenLateSeesTheDestroy) {
    GameObject* go = GameObject::Create("go");
    auto* tag = go->AddComponent<Tag>();
    EXPECT_FALSE(go->IsDestroyed());
    Ref<Tag> tagRef(tag);
    Ref<GameObject> goRef(go);
    ASSERT_TRUE(tagRef && goRef);
    DestroyImmediate(go);
    EXPECT_FALSE(tagRef);
    EXPECT_FALSE(goRef);
}
