/*
 * Builds, searches and takes apart the tree of objects. A parent's child list, or the scene's root
 * list for an object without a parent, owns the object, and the object owns its components, so
 * dropping one list entry frees a whole branch. Attach and SetActive make their change first and
 * then tell Lifecycle. Destroy only queues a request, while DestroyImmediate runs the callbacks at
 * once and then detaches the branch. Instantiate holds waking back until the new object has its
 * name and place.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    // Default- rather than value-initialised: every member has its initialiser, and the object
    // is not cleared first only to be written again.
    std::unique_ptr<GameObject> go(new GameObject);
    go->name = name;
    std::unique_ptr<Transform> t(new Transform);
    t->gameObject_ = go.get();
    go->transform_ = t.get();
    // Room for the usual few components (a mesh holder has three or four), so that adding them
    // does not grow the list again and again.
    go->components_.reserve(4);
    go->components_.push_back(std::move(t));
    // Taken now because moving go into its owner's list below leaves it empty.
    GameObject* raw = go.get();
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(std::move(go));
    } else {
        Scene* s = SceneManager::GetActiveScene();
        // Set here for roots only; scene() climbs to the topmost object and reads it there.
        raw->scene_ = s;
        s->roots_.push_back(std::move(go));
    }
    return raw;
}

GameObject::~GameObject() {
    // Children first, while this object's components still exist.
    if (transform_) transform_->children_.clear();
    components_.clear();
}

Scene* GameObject::scene() const {
    const GameObject* go = this;
    while (go->transform_->parent_) go = go->transform_->parent_->gameObject();
    return go->scene_;
}

GameObject* GameObject::ParentObject() const {
    return transform_->parent_ ? transform_->parent_->gameObject() : nullptr;
}

// Kept until an object's active flag changes or one moves in the tree: every behaviour of a
// new object asks, and the answer of its parent is usually known by then.
bool GameObject::activeInHierarchy() const {
    // The sum changes when either counter moves: 3 and 5 give the stamp 8, and one more SetActive
    // makes it 9, so the kept answer no longer matches and is worked out again through the
    // parents.
    const std::uint64_t now = activationRevision_ + Transform::hierarchyRevision();
    if (activeStamp_ == now) return activeCached_;
    const GameObject* parent = ParentObject();
    activeCached_ = activeSelf_ && (!parent || parent->activeInHierarchy());
    activeStamp_ = now;
    return activeCached_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Read before the flag changes, since Lifecycle needs the old state to compare with the new
    // one.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    // Must move before Lifecycle is called, or activeInHierarchy would still return the answer
    // kept from before the change.
    ++activationRevision_;
    Lifecycle::OnActivationChanged(this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c, Behaviour* behaviour) {
    c->gameObject_ = this;
    c->name = name;
    components_.push_back(std::move(c));
    // Comes last, so that whatever Register runs finds the component in the list with its object
    // set.
    if (behaviour) Lifecycle::Register(behaviour);
}

void GameObject::RemoveComponent(Component* c) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
}

void GameObject::Walk(const std::function<bool(const GameObject*)>& visit) const {
    // A false answer skips this object's children only; the walk still goes on to its siblings.
    if (!visit(this)) return;
    // Index loop: the visitor must not change the tree, but a child list may grow meanwhile.
    for (size_t i = 0; i < transform_->children_.size(); ++i) transform_->children_[i]->Walk(visit);
}

namespace {
GameObject* FindFirst(const std::function<bool(const GameObject*)>& match) {
    const GameObject* found = nullptr;
    for (Scene* s : SceneManager::AllScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            root->Walk([&](const GameObject* go) {
                // Refusing an inactive object skips its whole branch, so activeSelf is enough
                // here: every ancestor below the root has already passed, and so has the root.
                // Once there is a match, the remaining visits return at once.
                if (found || !go->activeSelf()) return false;
                if (match(go)) found = go;
                return !found;
            });
            if (found) return const_cast<GameObject*>(found);
        }
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& n) {
    return FindFirst([&](const GameObject* go) { return go->name == n; });
}

GameObject* GameObject::FindWithTag(const std::string& t) {
    return FindFirst([&](const GameObject* go) { return go->tag == t; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            root->Walk([&](const GameObject* go) {
                // Skips the branch below an inactive object, so a tagged child of an inactive
                // parent is not listed.
                if (!go->activeSelf()) return false;
                if (go->tag == t) out.push_back(const_cast<GameObject*>(go));
                return true;
            });
    return out;
}

void Destroy(Object* obj, float delay) {
    if (obj) Lifecycle::QueueDestroy(obj, delay);
}

void DestroyImmediate(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* c = dynamic_cast<Component*>(obj)) {
        // An object cannot lose its transform: scene(), ParentObject and Walk use it without
        // checking for null.
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject.");
            return;
        }
        // Stops a second call for the same component, such as one made from its own OnDestroy.
        if (c->IsDestroyRequested()) return;
        c->MarkDestroyRequested();
        // The callbacks below may lead to the component being freed, so this reference is tested
        // again after each of them.
        Ref<Component> ref(c);
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            Lifecycle::Disable(b);
            // OnDestroy is called only on a behaviour that has been awoken.
            if (ref && b->awoken_) b->OnDestroy();
            if (ref) Lifecycle::StopRoutines(b, true);
        }
        if (ref) c->gameObject()->RemoveComponent(c);
        return;
    }
    auto* go = dynamic_cast<GameObject*>(obj);
    if (!go || go->IsDestroyRequested()) return;

    // The branch is listed before any callback runs, because callbacks may change the tree and
    // Walk does not allow that.
    std::vector<Ref<GameObject>> subtree;
    go->Walk([&](const GameObject* g) {
        subtree.emplace_back(const_cast<GameObject*>(g));
        return true;
    });
    std::vector<Ref<Behaviour>> behaviours;
    for (auto& g : subtree) {
        // Everything is marked before the first callback, so a nested DestroyImmediate on any part
        // of the branch returns early.
        g->MarkDestroyRequested();
        for (auto& c : g->components_) {
            c->MarkDestroyRequested();
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
        }
    }
    // A separate pass, so that all behaviours of the branch have been disabled before the first
    // OnDestroy runs.
    for (auto& b : behaviours)
        if (b) Lifecycle::Disable(b.get());
    for (auto& b : behaviours) {
        if (b && b->awoken_) b->OnDestroy();
        if (b) Lifecycle::StopRoutines(b.get(), true);
    }
    Ref<GameObject> root(go);
    if (root) GameObject::DetachFromOwner(go).reset();
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    auto& v = parent ? parent->children_ : go->scene_->roots_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == go; });
    if (it == v.end()) return nullptr;
    // Makes the kept activeInHierarchy answers and the sorted lists of ComponentRegistry out of
    // date, as both compare against this revision.
    ++Transform::revision_;
    // Moved out before the erase, so the object's destructor does not run while the list is being
    // changed. The caller decides when it is freed.
    std::unique_ptr<GameObject> owned = std::move(*it);
    v.erase(it);
    return owned;
}

namespace {
// "<name>(Clone)" in one allocation.
std::string CloneName(const std::string& name) {
    std::string clone;
    // Seven is the length of "(Clone)": "Door" needs 4 + 7 = 11 characters.
    clone.reserve(name.size() + 7);
    clone.append(name).append("(Clone)");
    return clone;
}
}  // namespace

GameObject* Instantiate(const Template& t, Transform* parent) {
    if (!t.build) {
        Debug::LogError("Instantiate: the template '" + t.name + "' has nothing to build.");
        return nullptr;
    }
    // Holds back Awake while the template builds, so behaviours wake in a complete tree whose root
    // already has its final name.
    Lifecycle::BeginDeferAwake();
    GameObject* go = t.build(parent);
    if (go) go->name = CloneName(t.name);
    Lifecycle::EndDeferAwake();
    return go;
}

GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    Lifecycle::BeginDeferAwake();
    GameObject* go = t.build ? t.build(parent) : nullptr;
    if (go) {
        go->name = CloneName(t.name);
        // Placed before the deferral ends, so Awake already sees the requested position and
        // rotation.
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    // Reached even when nothing was built, because each Begin needs its matching End.
    Lifecycle::EndDeferAwake();
    if (!go) Debug::LogError("Instantiate: the template '" + t.name + "' has nothing to build.");
    return go;
}

}  // namespace engine
