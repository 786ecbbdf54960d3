#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// A component's place in a walk of the loaded scenes: the scene, the sibling index of each
// object from the root down, a mark that sorts before any child, and the component's index on
// its object. Lexical order of these keys is the walk's order.
std::vector<int> WalkKey(const Component* c, const std::vector<Scene*>& scenes) {
    const GameObject* go = c->gameObject();
    const auto& components = go->components();
    std::vector<int> key;
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == c) key.push_back(static_cast<int>(i));
    key.push_back(-1);
    for (const Transform* t = go->transform(); t; t = t->parent())
        key.push_back(t->GetSiblingIndex());
    auto scene = std::find(scenes.begin(), scenes.end(), go->scene());
    key.push_back(static_cast<int>(scene - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void ComponentRegistry::Add(Component* c) {
    members_.push_back(c);
    dirty_ = true;
}

void ComponentRegistry::Remove(Component* c) {
    auto it = std::find(members_.begin(), members_.end(), c);
    if (it == members_.end()) return;
    members_.erase(it);
    dirty_ = true;
}

bool ComponentRegistry::IsLive(const Component* c) {
    const GameObject* go = c->gameObject();
    return go && !c->IsDestroyRequested() && go->activeInHierarchy();
}

bool ComponentRegistry::InLoadedScene(const Component* c) {
    const GameObject* go = c->gameObject();
    if (!go) return false;
    const std::vector<Scene*> scenes = SceneManager::AllScenes();
    return std::find(scenes.begin(), scenes.end(), go->scene()) != scenes.end();
}

const std::vector<Component*>& ComponentRegistry::Sorted() const {
    if (!dirty_ && sortedAt_ == Transform::hierarchyRevision()) return sorted_;
    const std::vector<Scene*> scenes = SceneManager::AllScenes();
    std::vector<std::pair<std::vector<int>, Component*>> keyed;
    keyed.reserve(members_.size());
    for (Component* c : members_)
        if (c->gameObject()) keyed.emplace_back(WalkKey(c, scenes), c);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    sorted_.clear();
    for (auto& [key, c] : keyed) sorted_.push_back(c);
    dirty_ = false;
    sortedAt_ = Transform::hierarchyRevision();
    return sorted_;
}

}  // namespace engine
