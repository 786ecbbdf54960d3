#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/ObjectPool.h"
#include "engine/core/RefSlots.h"

namespace engine {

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
    bool IsDestroyed() const { return destroyed_; }
    // True once Destroy was called, even while the object still lives until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // The object's liveness slot for Refs, taken on first use: most objects of a built scene are
    // never held by a Ref.
    std::uint32_t refSlot() const {
        if (!refSlot_) refSlot_ = RefSlots::Acquire();
        return refSlot_;
    }

  protected:
    friend class GameObject;
    friend class Scene;
    friend void DestroyImmediate(Object* obj);
    void MarkDestroyRequested() { destroyRequested_ = true; }

  private:
    mutable std::uint32_t refSlot_ = 0;
    int instanceId_;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
};

// Weak handle to a scene object: "if it still exists" is `if (ref)`.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) {
            slot_ = static_cast<const Object*>(object)->refSlot();
            generation_ = RefSlots::Generation(slot_);
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return ptr_ && RefSlots::Generation(slot_) == generation_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { ptr_ = nullptr; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace engine
