#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {

class Graphic;

// A graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;
    // Draw order within all canvases: higher is drawn later, so on top.
    int depth = 0;
};

// Routes pointer input to the interface. Each frame it reads Input (the mouse as pointer -1 with
// its left button, every touch by its finger id), finds the topmost graphic under each pointer
// and sends enter, exit, down, up, click, drag and scroll events to the handlers above it (see
// EventInterfaces.h). Topmost: higher canvas sortingOrder first, then later in the tree (later
// siblings are drawn over earlier ones). Inactive objects, disabled graphics or canvases,
// graphics with raycastTarget off, subtrees of a CanvasGroup that does not block raycasts and
// parts clipped by a RectMask2D are not hit. `current` is the enabled event system of the
// running scene.
class EventSystem : public Behaviour {
  public:
    static inline EventSystem* current = nullptr;

    // Pixels a pointer moves after its press before a drag begins.
    float pixelDragThreshold = 10.0f;
    // Seconds within which a second press on the same object counts as a double click.
    float multiClickTime = 0.3f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Whether the pointer (the mouse, or the finger with this id) is over a graphic that catches
    // pointers, answered from a hit test at its current position.
    virtual bool IsPointerOverGameObject(int pointerId = -1) const;

    // Every graphic under `screen`, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    // The object of the topmost graphic under `screen`, or null.
    static GameObject* RaycastTop(Vector2 screen);

    // The selected object (keyboard focus): set by a press on a selectable control, cleared by
    // a press elsewhere.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // The state of a pointer that is followed now (pressed, or the hovering mouse), or null.
    const PointerEventData* GetPointer(int pointerId) const;

  private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        std::vector<Ref<GameObject>> hovered;
    };
    void ProcessMouse();
    void ProcessTouches();
    void ProcessPointer(PointerState& p, Vector2 position, bool pressedNow, bool releasedNow,
                        bool cancelled);
    void UpdateHover(PointerState& p, GameObject* target);
    void Press(PointerState& p, GameObject* target);
    void Release(PointerState& p, GameObject* target, bool cancelled);
    void Drag(PointerState& p);

    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    Ref<GameObject> lastPress_;
    float lastPressTime_ = -1000.0f;
};

// Delivery of events to handler interfaces; the event system uses these, and code that wants to
// act on a widget as a pointer would can use them too.
namespace ExecuteEvents {

// The enabled components of `go` that implement H (as behaviours, only active and enabled ones).
template <class H>
std::vector<Ref<Component>> Handlers(const GameObject* go) {
    std::vector<Ref<Component>> out;
    if (!go || go->IsDestroyRequested() || !go->activeInHierarchy()) return out;
    for (auto& c : go->components()) {
        if (c->IsDestroyRequested() || !CachedCast<H>(c.get())) continue;
        if (auto* b = CachedCast<Behaviour>(c.get()); b && !b->isActiveAndEnabled()) continue;
        out.emplace_back(c.get());
    }
    return out;
}

// The nearest object from `go` up the parent chain with a handler of H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g;
         g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (!Handlers<H>(g).empty()) return g;
    return nullptr;
}

// Calls `fn` on every handler of H on `go`; true when there was one.
template <class H>
bool Execute(GameObject* go, const std::function<void(H&)>& fn) {
    auto handlers = Handlers<H>(go);
    for (auto& ref : handlers)
        if (ref) fn(*CachedCast<H>(ref.get()));
    return !handlers.empty();
}

// Execute on the nearest handler object up the chain from `go`; returns that object or null.
template <class H>
GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(H&)>& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine::ui
