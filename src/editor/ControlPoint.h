#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class LineRenderer;
class Material;
class MeshRenderer;
class SphereCollider;
class TextLabel;
class Transform;
}  // namespace engine

namespace Corvane::Designer {

class ControlPointsController;
class Grid;

// One vertex of a drawn item: a corner of a room or outside area, or the anchor of an opening
// on a wall. Its sibling index under its controller is its place in the item's order. Positions
// are world positions on the ground (y = 0), one unit shown as one metre.
class ControlPoint final : public engine::Behaviour {
  public:
    engine::Ref<ControlPointsController> cpc;
    engine::Ref<engine::TextLabel> label;
    // Holder of the label, laid flat along the segment that ends at this point.
    engine::Ref<engine::Transform> canvas;
    std::shared_ptr<engine::Material> ghostMaterial;
    std::shared_ptr<engine::Material> normalMaterial;
    std::shared_ptr<engine::Material> selectionMaterial;
    engine::Ref<engine::SphereCollider> sphereCollider;
    engine::Ref<engine::MeshRenderer> mr;
    // The dashed guide line or the width line; made by SetGhost only when one is wanted.
    engine::Ref<engine::LineRenderer> lr;
    bool enableDashedLine = true;
    bool enableWidthLine = false;
    float width = 2.0f;
    // Unit direction of the wall the point was snapped onto; zero when not on a wall.
    engine::Vector3 dir{0.0f};
    engine::Vector2 normalizedPosition{0.0f};
    bool isGhost = false;
    float textLineSpace = 0.2f;
    engine::Ref<engine::Transform> prevCP;
    engine::Ref<engine::Transform> nextCP;
    bool isSelected = false;

    static inline engine::Ref<ControlPoint> selectedControlPoint;

    virtual void SelectThisPoint();
    void DeselectThis();
    virtual void OnPathChanged();
    virtual void SetGhost(bool ghost);
    // Stores the value and refreshes the label; the controller moves the point itself.
    virtual void SetNormalizedPosition(const engine::Vector2& normalizedPos);
    virtual void UpdateLabel();
    // (u, v, 0) of the current world position, not of the stored normalizedPosition.
    engine::Vector3 GetNormalizedPostion(const Grid& grid) const;
    // Whether the ground point `p` lies on the shown length label of the wall that ends here. The
    // target is the text grown to at least `minSize` metres each way, but it stays off the wall
    // line and off the points at the wall's ends, which a tap there must still reach.
    bool IsOnLengthLabel(const engine::Vector3& p, float minSize) const;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void EnsureLine(const char* materialPath, float widthMultiplier);
    void FindNeighbours();
    // The controller whose OnPathChanged this point joined at start-up; the ghost changes hands
    // later, so tear-down must not guess from cpc.
    engine::Ref<ControlPointsController> subscribedTo_;
};

}  // namespace Corvane::Designer
