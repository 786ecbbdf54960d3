#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/CastCache.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// An object of the scene tree: a name, a tag, a layer, an active flag and its components, the
// first of which is always its Transform.
class GameObject : public Object {
  public:
    // Creates an object under `parent`, or at the root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    // Grows whenever an object's own active flag changes; with Transform::hierarchyRevision it
    // tells whether any object may have become active or inactive in the hierarchy.
    static std::uint64_t activationRevision() { return activationRevision_; }
    bool CompareTag(const std::string& t) const { return tag == t; }

    // Adds a component; `init` runs before its Awake so that it can set the component's fields.
    // Any callable taking T& will do; it is called directly, without a std::function around it.
    template <class T, class Init = std::nullptr_t>
    T* AddComponent(Init&& init = nullptr) {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        using D = std::decay_t<Init>;
        if constexpr (IsNullable<D>::value) {
            if (init) init(*raw);
        } else if constexpr (!std::is_null_pointer_v<D>) {
            init(*raw);
        }
        // The type is known here, so the lifecycle needs no cast to find a behaviour.
        Behaviour* behaviour = nullptr;
        if constexpr (std::is_base_of_v<Behaviour, T>) behaviour = raw;
        Attach(std::move(c), behaviour);
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (size_t i = FirstCandidate<T>(); i < components_.size(); ++i)
            if (auto* t = As<T>(components_[i].get()); t && !components_[i]->IsDestroyRequested())
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (size_t i = FirstCandidate<T>(); i < components_.size(); ++i)
            if (auto* t = As<T>(components_[i].get()); t && !components_[i]->IsDestroyRequested())
                out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk([&](const GameObject* go) {
            if (found || (!includeInactive && !go->activeInHierarchy())) return !found;
            found = go->GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk([&](const GameObject* go) {
            if (!includeInactive && !go->activeInHierarchy()) return true;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->ParentObject())
            if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }

    using ComponentList = OwnedList<Component>;
    const ComponentList& components() const { return components_; }

    // Walks this object and its descendants depth first in sibling order while `visit` returns
    // true for the visited object's subtree.
    void Walk(const std::function<bool(const GameObject*)>& visit) const;

    // The first active object with this name in any loaded scene.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend void DestroyImmediate(Object* obj);
    GameObject() = default;

    // `behaviour` is `c` when it is a Behaviour, else null.
    void Attach(std::unique_ptr<Component> c, Behaviour* behaviour);
    // Callables that may be empty: std::function and plain function pointers.
    template <class F>
    struct IsNullable : std::is_pointer<F> {};
    template <class R, class... A>
    struct IsNullable<std::function<R(A...)>> : std::true_type {};
    // The Transform is always the first component: a search for a type that cannot be one skips
    // it without a cast.
    template <class T>
    static constexpr size_t FirstCandidate() {
        return std::is_base_of_v<T, Transform> || std::is_base_of_v<Transform, T> ? 0 : 1;
    }
    // A final type is matched by its type alone, which costs far less than a dynamic_cast. Its
    // name is compared by address: the engine and the system link into one program, where every
    // type's name is one string, so that a mismatch needs no string comparison. Other types are
    // cast once per component type.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return typeid(*c).name() == typeid(T).name() ? static_cast<T*>(c) : nullptr;
        else
            return CachedCast<T>(c);
    }
    GameObject* ParentObject() const;
    void RemoveComponent(Component* c);
    // Takes the object out of the list that owns it: its parent's children or its scene's roots.
    static std::unique_ptr<GameObject> DetachFromOwner(GameObject* go);

    static inline std::uint64_t activationRevision_ = 0;
    ComponentList components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // set on root objects only
    // activeInHierarchy as of the tree revision in activeStamp_ (none at first).
    mutable std::uint64_t activeStamp_ = ~std::uint64_t{0};
    bool activeSelf_ = true;
    mutable bool activeCached_ = false;
};

// Destroys the object (a GameObject with its children, or a single component) at the end of the
// current frame; until then it still exists. With a delay, at the end of the frame on which the
// delay has passed.
void Destroy(Object* obj, float delay = 0.0f);
// Destroys at once: OnDisable and OnDestroy run before this returns.
void DestroyImmediate(Object* obj);

// Every object of type T in the loaded scenes, depth first in scene and sibling order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

// A template ("prefab"): a function that builds an object tree under a parent and returns its
// root. Instantiate runs it, names the root after the template with "(Clone)", and only then
// wakes the new components, so that the builder can set their fields first.
struct Template {
    std::string name;
    std::function<GameObject*(Transform* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Component accessors that need GameObject.
inline Transform* Component::transform() const {
    return gameObject_->transform();
}
inline const std::string& Component::tag() const {
    return gameObject_->tag;
}
inline bool Component::CompareTag(const std::string& t) const {
    return gameObject_->tag == t;
}
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine

#include "engine/core/Scene.h"

namespace engine {
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : SceneManager::AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}
}  // namespace engine
