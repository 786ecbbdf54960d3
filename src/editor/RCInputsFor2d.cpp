/*
 * Turns the frame's touches, and the left mouse button as one more finger, into the static state
 * of a single tracked finger. Update hands each of them to TouchBegin, TouchUp or
 * InputTouch_OnFingerUpdate, which claim a finger, release it or store its position. Readers must
 * look between Update and LateUpdate, because LateUpdate drops the one-frame flags touchDown and
 * touchUp.
 */
#include "editor/RCInputsFor2d.h"

#include <optional>

#include "engine/ui/EventSystem.h"

namespace Tovrin {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;

namespace {
bool FingerOverUI(const Touch& finger) {
    auto* es = engine::ui::EventSystem::current;
    return es && es->IsPointerOverGameObject(finger.fingerId);
}

// The left button as a finger while it goes down, is held or comes up; nothing otherwise.
std::optional<Touch> MouseAsFinger() {
    if (!Input::mousePresent()) return std::nullopt;
    Touch t;
    t.fingerId = RCInputsFor2d::MouseFinger;
    t.position = engine::Vector2(Input::mousePosition());
    // Down and up are tested before held, so that a frame reporting both an edge and a hold still
    // gives the edge.
    if (Input::GetMouseButtonDown(0))
        t.phase = TouchPhase::Began;
    else if (Input::GetMouseButtonUp(0))
        t.phase = TouchPhase::Ended;
    else if (Input::GetMouseButton(0))
        t.phase = TouchPhase::Moved;
    else
        return std::nullopt;
    return t;
}
}  // namespace

bool RCInputsFor2d::TouchIsOn() {
    int fingers = 0;
    for (const Touch& t : Input::touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) ++fingers;
    if (auto mouse = MouseAsFinger(); mouse && mouse->phase != TouchPhase::Ended) ++fingers;
    // The mark is set by this query and not by Update; it then stays until TouchUp or ResetState
    // clears it.
    if (fingers > 1) tempAvoid = true;
    return fingers == 1;
}

void RCInputsFor2d::ResetState() {
    instance = nullptr;
    id = None;
    byPass = None;
    pos = engine::Vector2(0.0f);
    touchDown = touchDrag = touchUp = tempAvoid = false;
}

void RCInputsFor2d::TouchBegin(const Touch& finger) {
    if (FingerOverUI(finger)) {
        byPass = finger.fingerId;
    } else if (id == None) {
        touchDown = true;
        touchDrag = true;
        id = finger.fingerId;
    }
}

void RCInputsFor2d::TouchUp(const Touch& finger) {
    if (finger.fingerId == byPass) {
        byPass = None;
    } else if (finger.fingerId == id) {
        id = None;
        if (tempAvoid)
            tempAvoid = false;
        else
            touchUp = true;
        touchDrag = false;
    }
}

void RCInputsFor2d::InputTouch_OnFingerUpdate(const Touch& finger) {
    // Over the interface pos keeps its last value from outside it, so a drag across a button does
    // not move the point.
    if (FingerOverUI(finger)) return;
    if (finger.fingerId != byPass && finger.fingerId == id) pos = finger.position;
}

void RCInputsFor2d::Awake() {
    if (instance) return;
    // A new screen starts with no finger, whatever the last one left behind.
    ResetState();
    instance = this;
}

void RCInputsFor2d::Update() {
    auto follow = [this](const Touch& t) {
        // A finger that has just begun also reaches the last branch below, so pos is already right
        // in the frame touchDown is set.
        if (t.phase == TouchPhase::Began) TouchBegin(t);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            TouchUp(t);
        else
            InputTouch_OnFingerUpdate(t);
    };
    for (const Touch& t : Input::touches()) follow(t);
    if (auto mouse = MouseAsFinger()) follow(*mouse);
}

void RCInputsFor2d::LateUpdate() {
    touchDown = false;
    touchUp = false;
}

}  // namespace Tovrin
