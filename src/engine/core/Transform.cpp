/*
 * Computes world position, rotation and scale on demand by walking up the parents; just the local
 * values are stored, so a write to them shows at once in the whole subtree. The world setters go
 * the other way and solve for the local value under the current parent. The tree itself is made of
 * owning lists, a parent's children or a scene's roots, and changing parent or sibling index moves
 * the owning pointer between or within them.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    // IsChildOf counts the object itself, so this also refuses to make an object its own parent. A
    // cycle would make the walks up the parents endless.
    if (p && p->IsChildOf(this)) {
        Debug::LogError("SetParent: '" + gameObject()->name +
                        "' cannot become a child of its own descendant '" + p->gameObject()->name +
                        "'.");
        return;
    }
    GameObject* go = gameObject();
    // World values, active state and scene are read before detaching, while the old parent chain
    // still gives them.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = go->activeInHierarchy();
    Scene* scene = go->scene();

    std::unique_ptr<GameObject> owned = GameObject::DetachFromOwner(go);
    if (!owned) return;
    if (p) {
        parent_ = p;
        // A child holds no scene of its own; that pointer is set on roots.
        go->scene_ = nullptr;
        p->children_.push_back(std::move(owned));
    } else {
        parent_ = nullptr;
        go->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        // Divides out the new parent's scale: world scale 2 under a parent of scale 4 gives local
        // 0.5. On an axis where the parent's scale is 0 the world value is kept, which avoids a
        // division by zero.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    Lifecycle::OnActivationChanged(go, wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// True for the object itself as well; a null `p` gives false.
bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index]->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& v = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& v = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    int from = GetSiblingIndex();
    // `to` is the final index, as the insert follows the erase: in A B C D, moving A to 2 leaves B
    // C D and then B C A D. With four siblings, 99 becomes 3 and -5 becomes 0.
    int to = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
    if (from == to) return;
    // Counted after the early return, so a move to the same place causes no new sort.
    ++revision_;
    auto owned = std::move(v[from]);
    v.erase(v.begin() + from);
    v.insert(v.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    auto& v = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    SetSiblingIndex(static_cast<int>(v.size()) - 1);
}

// For "a/b" the first turn looks up "a" and the second "b" below it. The first child of a name is
// taken without going back: if a second "a" holds the "b", the result is null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    size_t start = 0;
    while (t && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto& c : t->children_)
            if (c->name == part) {
                next = c->transform();
                break;
            }
        t = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(t);
}

// Takes children from the back, so A B C join the scene's roots as C B A, each keeping its world
// placement.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->transform()->SetParent(nullptr, true);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = TRS(localPosition, localRotation, localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

// The parent's matrix is enough, because an object's own rotation and scale do not move its
// origin.
Vector3 Transform::position() const {
    return parent_ ? MultiplyPoint3x4(parent_->localToWorldMatrix(), localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition = parent_ ? MultiplyPoint3x4(parent_->worldToLocalMatrix(), p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

// A product per axis that ignores rotation, so it is approximate when a rotated child sits under
// an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return MultiplyPoint3x4(localToWorldMatrix(), p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return MultiplyPoint3x4(worldToLocalMatrix(), p);
}

// Undoes rotation but not scale, so the length is kept.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return MultiplyVector(localToWorldMatrix(), v);
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - position();
    // Within about 1e-6 units of the target there is no usable direction, and the rotation stays
    // as it is.
    if (SqrMagnitude(d) > 1e-12f) SetRotation(LookRotation(d, up));
}

}  // namespace engine
