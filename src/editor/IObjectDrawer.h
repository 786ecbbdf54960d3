#pragma once

#include "data/FloorMapRecords.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Corvane::Designer {

class ControlPointsController;
class UIBaseItem;

// The drawer of one plan item: turns the item's control points into its 3D objects.
class IObjectDrawer {
  public:
    virtual ~IObjectDrawer() = default;
    virtual engine::GameObject* GO() = 0;
    virtual ControlPointsController* Cpc() const = 0;
    virtual void SetCpc(ControlPointsController* value) = 0;
    // The item's menu entry: the live store of its parameters.
    virtual UIBaseItem* UI() const = 0;
    virtual void SetUI(UIBaseItem* value) = 0;
    virtual engine::Color DrawingColor() const = 0;
    virtual void SetDrawingColor(const engine::Color& value) = 0;
    virtual void Init() = 0;
    virtual void Build(const DataModel::FloorMapItem& data) = 0;
};

}  // namespace Corvane::Designer
