/*
 * Exercises Event through the three kinds of handler it accepts: a component's method, a plain
 * function and a function tied to an owner. Handlers append to a vector, so one comparison shows
 * both who was called and in which order. The cases cover removal, changes made while a raise is
 * running, and owners destroyed before the raise.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
// Encodes the receiver in the value: id 2 given 7 records 207, id 1 records 107.
struct Listener : Behaviour {
    std::vector<int>* seen = nullptr;
    int id = 0;
    void OnValue(int v) { seen->push_back(id * 100 + v); }
};
}  // namespace

TEST(EventTest, HandlersRunInSubscriptionOrderAndRemoveByMethod) {
    Application::Reset();
    std::vector<int> seen;
    Event<int> e;
    e.Invoke(1);  // nobody listens: nothing happens
    auto* go = GameObject::Create("l");
    auto* a = go->AddComponent<Listener>([&](Listener& l) { l.seen = &seen, l.id = 1; });
    auto* b = go->AddComponent<Listener>([&](Listener& l) { l.seen = &seen, l.id = 2; });
    // b subscribes before a although it was created later, so the expected 207, 107 can only come
    // from subscription order.
    e.Add(b, &Listener::OnValue);
    e.Add(a, &Listener::OnValue);
    e.Add([&](int v) { seen.push_back(v); });
    e.Invoke(7);
    EXPECT_EQ(seen, (std::vector<int>{207, 107, 7}));
    e.Remove(b, &Listener::OnValue);
    e.Remove(b, &Listener::OnValue);  // removing an absent handler is harmless
    seen.clear();
    e.Invoke(8);
    EXPECT_EQ(seen, (std::vector<int>{108, 8}));
    Application::Reset();
}

TEST(EventTest, ChangesDuringDispatchAreSafe) {
    std::vector<std::string> seen;
    Event<> e;
    // Captured by reference, because the token is known only after the second Add below; the first
    // handler reads it during Invoke.
    EventToken second = 0;
    e.Add([&] {
        seen.push_back("first");
        e.Remove(second);                         // a later handler removed: not called
        e.Add([&] { seen.push_back("added"); });  // added: called from the next raise
    });
    second = e.Add([&] { seen.push_back("second"); });
    e.Add([&] { seen.push_back("third"); });
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
    seen.clear();
    // This raise removes the same token again and adds another "added" handler, which again waits,
    // so the name appears once.
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(EventTest, DestroyedOwnersAreNeverCalled) {
    Application::Reset();
    std::vector<int> seen;
    Event<int> e;
    auto* go = GameObject::Create("l");
    auto* l = go->AddComponent<Listener>([&](Listener& x) { x.seen = &seen, x.id = 1; });
    e.Add(l, &Listener::OnValue);
    e.Add([&](int v) { seen.push_back(v); }, l);
    DestroyImmediate(go);
    e.Invoke(3);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(e.HasSubscribers());
    Application::Reset();
}
