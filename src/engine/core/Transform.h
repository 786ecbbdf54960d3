#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// Position in the hierarchy and in space. A transform owns its child objects; their order is
// the sibling order.
class Transform : public Component {
  public:
    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};

    Transform* parent() const { return parent_; }
    // Moves this object under `p` (null: to the root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept.
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root();
    bool IsChildOf(const Transform* p) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child by name; "a/b" walks down by names.
    Transform* Find(const std::string& path) const;
    void DetachChildren();
    // Grows whenever an object leaves its place in the tree (a new parent, a new sibling index,
    // a destroy), so that lists kept in tree order know when to sort again.
    static std::uint64_t hierarchyRevision() { return revision_; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation = Euler(e); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void LookAt(const Vector3& target, const Vector3& up = Vec3::up);

  private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    static inline std::uint64_t revision_ = 0;
    Transform* parent_ = nullptr;
    OwnedList<GameObject> children_;
};

}  // namespace engine
