/*
 * Places a popup's panel each frame while its content is active. MovePopup picks a point to
 * follow, converts it from screen to the parent's local space and clamps it so that the panel
 * stays inside. SetCurrentTarget only records the target and its bounds; the next Update does the
 * moving.
 */
#include "ui/projects/BaseFloatingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Designer {

void BaseFloatingPopup::Awake() {
    BaseStaticPopup::Awake();
    // An assigned rect is kept. It must be settled before parentRect, which is derived from it.
    if (contentGo && !rect) rect = contentGo->GetComponent<engine::ui::RectTransform>();
    if (rect && !parentRect) parentRect = rect->parentRect();
    Hide();
}

void BaseFloatingPopup::Update() {
    BaseStaticPopup::Update();
    if (contentGo && contentGo->activeSelf()) MovePopup();
}

void BaseFloatingPopup::SetCurrentTarget(engine::Transform* target) {
    currentTarget = target;
    currentTargetBounds = engine::Bounds();
    if (!target) return;
    currentTargetBounds.center = target->position();
    bool first = true;
    for (auto* r : target->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        // The first renderer's box replaces the empty one; encapsulating it instead would stretch
        // the bounds to include the target's own position.
        if (first)
            currentTargetBounds = r->bounds();
        else
            currentTargetBounds.Encapsulate(r->bounds());
        first = false;
    }
}

engine::Vector2 BaseFloatingPopup::WorldToScreen(const engine::Vector3& world) {
    if (engine::Camera* camera = engine::Camera::main())
        return engine::Vector2(camera->WorldToScreenPoint(world));
    return engine::ui::RectTransformUtility::WorldToScreenPoint(world);
}

// The target comes first, then the fixed position, then the pointer. A position within about
// 0.00001 of the world origin counts as unset.
std::optional<engine::Vector2> BaseFloatingPopup::MovePopup() {
    engine::Vector2 screen;
    if (currentTarget)
        screen = WorldToScreen(currentTargetBounds.center);
    else if (glm::dot(currentTargetPosition, currentTargetPosition) >= 1e-10f)
        screen = WorldToScreen(currentTargetPosition);
    else if (moveWithMouse)
        screen = engine::Vector2(engine::Input::mousePosition());
    else
        return std::nullopt;
    if (!rect) return screen;

    engine::ui::RectTransform* space = rect->parentRect();
    engine::Vector2 local = screen;
    if (space)
        engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(space, screen, local);
    const engine::Vector2 parentSize =
        parentRect ? parentRect->size() : (space ? space->size() : engine::Vector2(0.0f));
    const float w = parentSize.x, h = parentSize.y;
    const engine::Vector2 own = rect->size();
    // Each rule looks at the unclamped point; a later rule overrides an earlier one.
    float x = local.x, y = local.y;
    // Example: with a parent 1000 wide, a panel 200 wide and local.x 450, the right edge of 650
    // exceeds 490, so x becomes 290.
    if (local.x + own.x > w / 2 - kMargin) x = w / 2 - kMargin - own.x;
    if (local.x < -w / 2 + kMargin) x = -w / 2 + kMargin;
    if (local.y < -h / 2 + kMargin) y = -h / 2 + kMargin;
    if (local.y + own.y > h / 2 - kMargin) y = h / 2 - kMargin - own.y;
    rect->anchoredPosition = {x, y};
    return screen;
}

}  // namespace Corvane::Designer
