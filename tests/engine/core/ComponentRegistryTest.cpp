/*
 * Checks a ComponentRegistry against FindObjectsOfType, whose result serves as the expected
 * answer. Each Member enters one shared registry in its constructor and leaves it in its
 * destructor, while a table of steps edits a single object tree and both lists are compared after
 * every step. The steps build on one another, so their order matters: later ones use objects that
 * earlier ones moved, switched or left alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

ComponentRegistry& Registry() {
    static ComponentRegistry registry;
    return registry;
}

struct Member : Behaviour {
    // Runs before the member is known to belong to any object, so `loose` below is registered too
    // and the registry has to leave it out.
    Member() { Registry().Add(this); }
    ~Member() override { Registry().Remove(this); }
};

GameObject* WithMember(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->AddComponent<Member>();
    return go;
}

// Two members on one object give the same name twice, so a swap between those two would not show
// in a comparison.
std::vector<std::string> Names(const std::vector<Member*>& members) {
    std::vector<std::string> out;
    for (Member* m : members) out.push_back(m->gameObject()->name);
    return out;
}

}  // namespace

// After each change to the tree the registry lists what a walk of the scenes finds, in its order.
TEST(ComponentRegistryTest, ListsWhatTheSceneWalkFindsInItsOrder) {
    Application::Reset();
    GameObject* a = WithMember("a");
    GameObject* b = WithMember("b");
    GameObject* a1 = WithMember("a1", a);
    WithMember("a2", a);
    GameObject* b1 = WithMember("b1", b);
    GameObject::Create("plain", a1->transform());
    GameObject* held = nullptr;
    Member loose;  // on no object, so in no scene

    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as built", [] {}},
        {"a second member on one object", [&] { a1->AddComponent<Member>(); }},
        {"moved under another parent", [&] { a1->transform()->SetParent(b1->transform()); }},
        {"moved to the front of its siblings", [&] { b->transform()->SetAsFirstSibling(); }},
        {"back to the root", [&] { a1->transform()->SetParent(nullptr); }},
        {"disabled members still count", [&] { a->GetComponent<Member>()->SetEnabled(false); }},
        {"an inactive parent hides its subtree", [&] { b->SetActive(false); }},
        {"active again", [&] { b->SetActive(true); }},
        {"destroy requested", [&] { Destroy(b1); }},
        {"destroyed at the end of the frame", [] { Application::Step(0.01f); }},
        {"one member removed", [&] { DestroyImmediate(a1->GetComponent<Member>()); }},
        {"a member in a scene loaded beside",
         [&] {
             // The active scene is switched around the creation so that the new object lands in
             // Other, then put back for the later steps.
             Scene* other = SceneManager::CreateScene("Other");
             Scene* was = SceneManager::GetActiveScene();
             SceneManager::SetActiveScene(other);
             held = WithMember("other");
             SceneManager::SetActiveScene(was);
         }},
        {"kept across loads", [&] { SceneManager::DontDestroyOnLoad(a); }},
        {"a whole subtree gone", [&] { DestroyImmediate(a); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        // Live is held to the search that skips inactive objects, All to the one that includes
        // them.
        EXPECT_EQ(Names(Registry().Live<Member>()), Names(FindObjectsOfType<Member>()));
        EXPECT_EQ(Names(Registry().All<Member>()), Names(FindObjectsOfType<Member>(true)));
    }
    ASSERT_NE(held, nullptr);
    // `loose` is still alive and registered here, so an empty list means that it is not counted
    // either.
    Application::Reset();
    EXPECT_TRUE(Registry().Live<Member>().empty()) << "every member left with its object";
}
