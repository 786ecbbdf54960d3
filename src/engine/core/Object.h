#pragma once

#include <memory>
#include <string>

#include "engine/core/ObjectPool.h"

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object goes away.
struct Anchor {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything that lives in a scene. Objects are owned by the scene tree; other code holds
// them through Ref<T>, which reads as null once the object is destroyed.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Scene objects come and go by the thousand: their memory comes from the object pool.
    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { ObjectPool::Free(block, size); }

    std::string name;

    int GetInstanceID() const { return instanceId_; }
    // True from the moment a destroy has been carried out (not merely requested).
    bool IsDestroyed() const { return anchor_ && anchor_->object == nullptr; }
    // True once Destroy was called, even while the object still lives until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Made on first use: most objects of a built scene are never held by a Ref.
    const std::shared_ptr<detail::Anchor>& anchor() const {
        if (!anchor_) MakeAnchor();
        return anchor_;
    }

  protected:
    friend class GameObject;
    friend class Scene;
    friend void DestroyImmediate(Object* obj);
    void MarkDestroyRequested() { destroyRequested_ = true; }
    void ReleaseAnchor() { anchor()->object = nullptr; }

  private:
    void MakeAnchor() const;

    mutable std::shared_ptr<detail::Anchor> anchor_;
    int instanceId_;
    bool destroyRequested_ = false;
};

// Weak handle to a scene object: "if it still exists" is `if (ref)`.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) anchor_ = static_cast<const Object*>(object)->anchor();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return anchor_ && anchor_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        anchor_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    std::shared_ptr<detail::Anchor> anchor_;
    T* ptr_ = nullptr;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace engine
