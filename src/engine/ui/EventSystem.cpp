/*
 * Turns the mouse and touches of the current frame into events on interface objects. Each update
 * lays out the canvases, then takes the fingers and the mouse through the same steps: hit-test the
 * position, update the hover, then press, drag or release. What a pointer hovers, has pressed and
 * drags is kept under its id between frames, so that a release can be matched with its press. When
 * a pointer vanishes or the system is disabled, an open press ends as cancelled: the pressed
 * object gets its pointer up but no click.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// The object and its ancestors, the object first.
std::vector<Ref<GameObject>> Chain(GameObject* go) {
    std::vector<Ref<GameObject>> out;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        out.emplace_back(t->gameObject());
    return out;
}

bool Contains(const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& go) {
    return std::find(v.begin(), v.end(), go) != v.end();
}

}  // namespace

void EventSystem::Awake() {
    // The first system to wake or be enabled becomes current; later ones leave it in place until
    // it is disabled or destroyed.
    if (!current) current = this;
}

void EventSystem::OnEnable() {
    if (!current) current = this;
}

void EventSystem::OnDisable() {
    if (current == this) current = nullptr;
    // Controls must not stay pressed or hovered by pointers this system no longer follows.
    for (auto& [id, p] : pointers_) {
        // Release comes before the hover is cleared, so a control gets its pointer up first and
        // its exit second. The cancelled flag keeps this from counting as a click.
        if (p.pressed) Release(p, nullptr, true);
        UpdateHover(p, nullptr);
    }
    pointers_.clear();
}

void EventSystem::OnDestroy() {
    if (current == this) current = nullptr;
}

// Walks the draw list backwards, so the first result is the graphic drawn on top. A graphic that
// takes no raycasts, lies in a group that lets pointers through, or is masked away at this point
// is passed over, and whatever is behind it can be hit.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> out;
    auto items = Canvas::BuildDrawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (!g || !g->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clipped && !it->clip.Contains(screen)) continue;
        if (!g->Raycast(screen)) continue;
        RaycastResult r;
        r.gameObject = Ref<GameObject>(g->gameObject());
        r.graphic = it->graphic;
        r.sortingOrder = it->sortingOrder;
        r.depth = it->depth;
        out.push_back(r);
    }
    return out;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

// Negative ids mean the mouse. A finger counts only while it is in the current touch list, so an
// id that has gone gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) {
        if (!Input::mousePresent()) return false;
        return RaycastTop(Vector2(Input::mousePosition())) != nullptr;
    }
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return RaycastTop(t.position) != nullptr;
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    Ref<GameObject> old = selected_;
    // Stored before the handlers run, so OnDeselect already sees the new selection. That handler
    // may select something else, in which case the test below drops the outdated OnSelect.
    selected_ = Ref<GameObject>(go);
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old.get(), [](auto& h) { h.OnDeselect(); });
    if (go && selected_.get() == go)
        ExecuteEvents::Execute<ISelectHandler>(go, [](auto& h) { h.OnSelect(); });
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::Update() {
    // Layout has to come first, so that the hit tests below use up-to-date rectangles.
    Canvas::ForceUpdateCanvases();
    ProcessTouches();
    ProcessMouse();
}

void EventSystem::ProcessMouse() {
    auto it = pointers_.find(-1);
    if (!Input::mousePresent()) {
        if (it != pointers_.end()) {
            if (it->second.pressed) Release(it->second, nullptr, true);
            UpdateHover(it->second, nullptr);
            pointers_.erase(it);
        }
        return;
    }
    bool fresh = it == pointers_.end();
    PointerState& p = pointers_[-1];
    p.data.pointerId = -1;
    Vector2 pos(Input::mousePosition());
    // A new pointer starts at its own position; otherwise its first delta would be measured from
    // the origin and look like a large move.
    if (fresh) p.data.position = pos;
    ProcessPointer(p, pos, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);

    Vector2 scroll = Input::mouseScrollDelta();
    if (scroll != Vector2(0.0f)) {
        // Set just for the scroll handlers and zeroed after them, so later events of this pointer
        // don't carry an old scroll.
        p.data.scrollDelta = scroll;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.data.pointerCurrentRaycast.get(),
                                                        [&](auto& h) { h.OnScroll(p.data); });
        p.data.scrollDelta = Vector2(0.0f);
    }
}

void EventSystem::ProcessTouches() {
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        bool fresh = !pointers_.count(t.fingerId);
        PointerState& p = pointers_[t.fingerId];
        p.data.pointerId = t.fingerId;
        if (fresh) p.data.position = t.position;
        bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        bool began = t.phase == TouchPhase::Began;
        // A finger that lifts still gets its last move and release here, before its hover and
        // state are removed.
        ProcessPointer(p, t.position, began, lifted, t.phase == TouchPhase::Canceled);
        if (lifted) {
            // A finger does not hover once it is lifted.
            UpdateHover(p, nullptr);
            pointers_.erase(t.fingerId);
        }
    }
    // Fingers that vanished without an end (input reset) are let go.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // Negative ids belong to the mouse, which ProcessMouse looks after.
        bool alive = it->first < 0 || std::any_of(touches.begin(), touches.end(),
                                                  [&](auto& t) { return t.fingerId == it->first; });
        if (alive) {
            ++it;
            continue;
        }
        if (it->second.pressed) Release(it->second, nullptr, true);
        UpdateHover(it->second, nullptr);
        it = pointers_.erase(it);
    }
}

// Hover is updated before the press, so an object is entered before it is pressed. The frame of
// the press ends there; dragging can start from the next one.
void EventSystem::ProcessPointer(PointerState& p, Vector2 position, bool pressedNow,
                                 bool releasedNow, bool cancelled) {
    p.data.delta = position - p.data.position;
    p.data.position = position;
    GameObject* target = RaycastTop(position);
    p.data.pointerCurrentRaycast = Ref<GameObject>(target);
    UpdateHover(p, target);
    if (pressedNow && !p.pressed) {
        Press(p, target);
        return;
    }
    if (p.pressed) Drag(p);
    // Hit-tested again, because the drag handlers just called may have moved or hidden what was
    // under the pointer.
    if (releasedNow && p.pressed) Release(p, RaycastTop(position), cancelled);
}

// Sends events only for the difference between the old and new parent chains, exits first. Moving
// from one button to its neighbour in the same panel exits the first and enters the second, while
// the panel, being on both chains, hears nothing. The new chain is stored before any handler runs.
void EventSystem::UpdateHover(PointerState& p, GameObject* target) {
    std::vector<Ref<GameObject>> now = Chain(target);
    auto old = p.hovered;
    p.hovered = now;
    p.data.pointerEnter = Ref<GameObject>(target);
    for (auto& go : old)
        if (go && !Contains(now, go))
            ExecuteEvents::Execute<IPointerExitHandler>(go.get(),
                                                        [&](auto& h) { h.OnPointerExit(p.data); });
    for (auto& go : now)
        if (go && !Contains(old, go))
            ExecuteEvents::Execute<IPointerEnterHandler>(
                go.get(), [&](auto& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::Press(PointerState& p, GameObject* target) {
    PointerEventData& d = p.data;
    p.pressed = true;
    d.pressPosition = d.position;
    d.delta = Vector2(0.0f);
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.rawPointerPress = Ref<GameObject>(target);

    // A press away from the selected control takes the selection away; a selectable control
    // that is pressed selects itself.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(target) != selected_.get())
        SetSelectedGameObject(nullptr);

    // The nearest down handler takes the press. Where there is none, the nearest click handler is
    // remembered, so an object that handles clicks alone can still be clicked.
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        target, [&](auto& h) { h.OnPointerDown(d); });
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);

    float now = Time::realtimeSinceStartup;
    // Three quick mouse presses on one object count 1, 2, 3; a press on another object, on
    // nothing, or too late starts again at 1. The time runs from the previous press, not from the
    // first.
    if (press && lastPress_.get() == press && now - lastPressTime_ < multiClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    lastPress_ = Ref<GameObject>(press);
    lastPressTime_ = now;
    d.clickTime = now;
    d.pointerPress = Ref<GameObject>(press);

    // Notes who would be dragged; the drag itself begins in Drag, once the pointer has moved far
    // enough.
    d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(target));
    if (d.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag.get(), [&](auto& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerState& p) {
    PointerEventData& d = p.data;
    if (!d.pointerDrag) return;
    if (!d.dragging) {
        // Measured from the press, not from the last frame: with a threshold of 10, moving 4
        // pixels a frame gives 4, 8, 12 and starts the drag on the third frame.
        bool far = Distance(d.position, d.pressPosition) >= pixelDragThreshold;
        if (!d.IsPointerMoving() || (d.useDragThreshold && !far)) return;
        d.dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(),
                                                  [&](auto& h) { h.OnBeginDrag(d); });
    }
    if (!d.IsPointerMoving()) return;
    // Dragging something else (a list under a button) cancels the press on the button.
    if (d.pointerPress && d.pointerPress.get() != d.pointerDrag.get()) {
        // The pressed object gets its pointer up now, and clearing pointerPress keeps Release from
        // sending a second one. An object that is both pressed and dragged skips this and can
        // still be clicked on release.
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                                  [&](auto& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    // Tested again, as the handlers called above may have done away with the dragged object.
    if (d.pointerDrag)
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), [&](auto& h) { h.OnDrag(d); });
}

// Sends pointer up, then a click or a drop but not both, then the end of the drag. A cancelled
// release leaves out the click and the drop, yet still sends the other two so that controls can
// reset.
void EventSystem::Release(PointerState& p, GameObject* target, bool cancelled) {
    PointerEventData& d = p.data;
    p.pressed = false;
    if (d.pointerPress)
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                                  [&](auto& h) { h.OnPointerUp(d); });
    // The lookup climbs from the object under the release, so letting go over a button's label
    // still finds the button. It must be the very object that took the press for the click to go
    // out.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    if (!cancelled && d.pointerPress && d.pointerPress.get() == clickHandler &&
        d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(clickHandler,
                                                     [&](auto& h) { h.OnPointerClick(d); });
    } else if (!cancelled && d.dragging && d.pointerDrag) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(target, [&](auto& h) { h.OnDrop(d); });
    }
    if (d.dragging && d.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(),
                                                [&](auto& h) { h.OnEndDrag(d); });
    // Reset last, so the handlers above can still read who was pressed and dragged.
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
}

}  // namespace engine::ui
