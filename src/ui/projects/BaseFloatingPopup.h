#pragma once

#include <optional>

#include "engine/geometry/Bounds.h"
#include "ui/projects/BaseStaticPopup.h"

namespace engine::ui {
class RectTransform;
}

namespace Corvane::Designer {

// A static popup that follows a scene object, a world position or the pointer, kept 10 units
// inside its parent's rectangle.
class BaseFloatingPopup : public BaseStaticPopup {
  public:
    static constexpr float kMargin = 10.0f;

    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::ui::RectTransform> parentRect;
    bool moveWithMouse = false;
    engine::Vector3 currentTargetPosition{0.0f};
    engine::Bounds currentTargetBounds;

    void Awake() override;
    void Update() override;

    engine::Transform* CurrentTarget() const { return currentTarget.get(); }
    // Stores the target and the bounds of its renderers and those of its children (empty bounds
    // at the target's position when it draws nothing; empty bounds for none).
    void SetCurrentTarget(engine::Transform* target);

    // Places the panel; the screen point used, or nothing when there was nothing to follow.
    std::optional<engine::Vector2> MovePopup();

    // Screen pixels of a world point as the main camera sees it; without a camera, world x and
    // y are taken as pixels (an overlay canvas's own space).
    static engine::Vector2 WorldToScreen(const engine::Vector3& world);

  protected:
    engine::Ref<engine::Transform> currentTarget;
};

}  // namespace Corvane::Designer
