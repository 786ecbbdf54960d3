#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Coroutine;

// Something attached to a GameObject. Plain components (transforms, mesh holders) have no
// lifecycle of their own; behaviours below do.
class Component : public Object {
  public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

  private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

// A component with the lifecycle of the frame loop. See engine/core/Application.h for the order.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Runs `routine` until its first wait, then from the scheduler; it stops when this behaviour
    // is destroyed or its object is deactivated. Returns an id for StopCoroutine.
    int StartCoroutine(Coroutine routine);
    void StopCoroutine(int id);
    void StopAllCoroutines();
    // Calls `fn` once, `seconds` from now (on the frame where the time has come), unless this
    // behaviour is destroyed first.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();

  private:
    friend class GameObject;
    friend class Lifecycle;
    friend void DestroyImmediate(Object* obj);
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable was called and OnDisable not since
    bool started_ = false;
};

}  // namespace engine
