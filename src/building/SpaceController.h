#pragma once

#include "building/ProceduralSpace.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapRecords.h"
#include "editor/ControlPointsController.h"
#include "editor/IObjectDrawer.h"
#include "engine/core/Component.h"
#include "ui/menus/UIBaseItem.h"

namespace Corvane::Designer {

// The drawer of a room or outside-area item: regenerates its space from the item's control
// points, at most once per delayBetweenRebuilds; requests inside the delay wait for the frame
// step.
class SpaceController : public engine::Behaviour, public IObjectDrawer {
  public:
    using Events = Corvane::Events::GameEditorEvents;

    engine::Ref<ControlPointsController> cpc;
    engine::Ref<UIBaseItem> ui;
    DataModel::FloorMapItem seq;
    engine::Ref<ProceduralSpace> proceduralSpace;
    engine::Color roomCOlor{0.0f, 0.0f, 0.0f, 0.0f};
    float lastRebuild = 0.0f;
    float delayBetweenRebuilds = 0.1f;
    bool queuedRebuild = false;
    bool queuedSendRepositionOpeningsEvent = false;

    engine::GameObject* GO() override { return gameObject(); }
    ControlPointsController* Cpc() const override { return cpc.get(); }
    void SetCpc(ControlPointsController* value) override { cpc = value; }
    UIBaseItem* UI() const override { return ui.get(); }
    void SetUI(UIBaseItem* value) override { ui = value; }
    engine::Color DrawingColor() const override { return roomCOlor; }
    void SetDrawingColor(const engine::Color& value) override { roomCOlor = value; }
    void Init() override;
    void Build(const DataModel::FloorMapItem& s) override;
    // The throttle, the repositioning request and the bookkeeping; returns whether the rebuild
    // goes ahead now. Subclasses build after it.
    virtual bool Rebuild(bool sendRepositionOpeningsEvent);

    void OnChangeSequenceSettings(const DataModel::FloorMapItem& s, DataModel::FloorMapItemType);
    void OnControlPointsChanged() { Rebuild(false); }
    void OnPathChanged() { Rebuild(true); }
    void OnRequestRebuildAllRooms() { Rebuild(false); }
    // Draw mode belongs to the item's menu entry; without one there is nothing to switch.
    void OnRequestDrawMode(bool request);

    void Update() override;
    void OnDestroy() override;

  protected:
    // Whether the throttle lets a rebuild through now; queues it otherwise. keepFlag: an earlier
    // repositioning request survives a later one without it.
    bool PassThrottle(bool sendRepositionOpeningsEvent, bool keepFlag);
    // The item's corners, or none when they make no area: the space is then emptied.
    bool GatherPoints(std::vector<engine::Vector3>& points);
};

}  // namespace Corvane::Designer
