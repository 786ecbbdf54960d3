#pragma once

#include <memory>
#include <vector>

#include "building/GenericOpening.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapRecords.h"
#include "editor/ControlPointsController.h"
#include "editor/IObjectDrawer.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "ui/menus/UIBaseItem.h"

namespace Corvane::Designer {

// The drawer of a door, window or plain-opening item: one opening object per control point,
// its children in point order. The points snap onto room walls; the item's parameters are read
// from its menu entry at every rebuild, or from `seq` for an opening without an entry.
class OpeningController : public engine::Behaviour, public IObjectDrawer {
  public:
    using Events = Corvane::Events::GameEditorEvents;

    OpeningController();
    ~OpeningController() override;
    // What FindObjectsOfType<OpeningController>() gives, without a walk of the scene: every
    // room rebuild asks for them.
    static std::vector<OpeningController*> Live();

    engine::Ref<ControlPointsController> cpc;
    engine::Ref<UIBaseItem> ui;
    DataModel::FloorMapItem seq;
    engine::Color doorColor{0.0f, 0.0f, 0.0f, 0.0f};
    float lastRebuild = 0.0f;
    float delayBetweenRebuilds = 0.1f;
    bool queuedRebuild = false;
    bool queuedSendRepositionOpeningsEvent = false;
    engine::Template openingPrefab;

    engine::GameObject* GO() override { return gameObject(); }
    ControlPointsController* Cpc() const override { return cpc.get(); }
    void SetCpc(ControlPointsController* value) override { cpc = value; }
    UIBaseItem* UI() const override { return ui.get(); }
    void SetUI(UIBaseItem* value) override { ui = value; }
    engine::Color DrawingColor() const override { return doorColor; }
    // Also the colour of the item's marks on the plan.
    void SetDrawingColor(const engine::Color& value) override;
    void Init() override;
    void Build(const DataModel::FloorMapItem& data) override;
    void Rebuild(bool sendRebuildRoomsEvent);

    GenericOpening::OpeningType Type() const;
    // The width of every opening of the item.
    float Width() const;
    // The opening this item cuts at one of its points.
    GenericOpening MakeOpening(const engine::Vector3& position) const;

    void OnControlPointsChanged() { Rebuild(true); }
    void OnPathChanged() { Rebuild(true); }
    // Draw mode belongs to the item's menu entry; without one there is nothing to switch.
    void OnRequestDrawMode(bool request);
    void OnChangeSettings(const DataModel::FloorMapItem& s, DataModel::FloorMapItemType type);
    void OnRequestRepositionOpenings();
    void OnRequestRebuildAllOpenings() { Rebuild(false); }

    void Update() override;
    void OnDestroy() override;

  private:
    // The marks show the openings on the plan seen from above; in the 3D view they would float
    // over the wall tops.
    static bool PlanMarksWanted();
    engine::Color PlanMarkColor() const;
    void ShowPlanMarks(bool shown);

    std::shared_ptr<engine::Material> planMarkMaterial_;
    bool planMarksShown_ = true;
};

}  // namespace Corvane::Designer
