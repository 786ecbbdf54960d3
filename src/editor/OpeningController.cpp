/*
 * Keeps one opening object per control point of a plan item and rebuilds them whenever points,
 * settings or walls change. The event handlers lead to Rebuild, which runs at most once per
 * delayBetweenRebuilds and otherwise leaves a queued request for Update to carry out. A rebuild
 * reads the points, reuses or replaces the child objects, and can then ask the rooms to rebuild.
 * Init subscribes to the events and OnDestroy takes the subscriptions back.
 */
#include "editor/OpeningController.h"

#include <vector>

#include "building/ProceduralOpening.h"
#include "core/AppController.h"
#include "core/RCLogger.h"
#include "editor/OpeningPlanMark.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "ui/menus/MyManager.h"

namespace Corvane::Designer {

namespace {

// Lives until the process ends, so destructors that run late still find a registry to leave.
engine::ComponentRegistry& Openings() {
    static auto* registry = new engine::ComponentRegistry();
    return *registry;
}

}  // namespace

OpeningController::OpeningController() {
    Openings().Add(this);
}

OpeningController::~OpeningController() {
    Openings().Remove(this);
}

std::vector<OpeningController*> OpeningController::Live() {
    return Openings().Live<OpeningController>();
}

using engine::Vector3;

// Cpc and menu entry must be set before this call: for one that is null, its subscriptions are
// skipped and not made up for later.
void OpeningController::Init() {
    if (cpc) {
        cpc->drawPath = false;
        cpc->drawWidth = true;
        cpc->SetWidth(Width());
        cpc->snapToPathLines = true;
        cpc->OnPathChanged.Add(this, &OpeningController::OnPathChanged);
        cpc->OnControlPointsChanged.Add(this, &OpeningController::OnControlPointsChanged);
        cpc->OnRequestDrawMode.Add(this, &OpeningController::OnRequestDrawMode);
    }
    if (ui) ui->OnChangeSettings.Add(this, &OpeningController::OnChangeSettings);
    Events::OnRequestRepositionOpenings.Add(this, &OpeningController::OnRequestRepositionOpenings);
    Events::OnRequestRebuildAllOpenings.Add(this, &OpeningController::OnRequestRebuildAllOpenings);
}

void OpeningController::Build(const DataModel::FloorMapItem& data) {
    seq = data;
    Rebuild(true);
}

void OpeningController::OnChangeSettings(const DataModel::FloorMapItem& s,
                                         DataModel::FloorMapItemType) {
    seq = s;
    Rebuild(true);
}

void OpeningController::OnRequestDrawMode(bool request) {
    if (ui) ui->ToggleDrawMode(request, true, true);
}

void OpeningController::OnRequestRepositionOpenings() {
    // Snapping comes first so that the rebuild reads the points at their new places on the walls.
    // The rooms are not asked to rebuild in turn.
    if (cpc) cpc->ReSnapControlPoints();
    Rebuild(false);
}

GenericOpening::OpeningType OpeningController::Type() const {
    if (const UIBaseItem* entry = ui.get()) {
        // Door is the answer when the item type yields no opening type and t is left as it was.
        GenericOpening::OpeningType t = GenericOpening::OpeningType::Door;
        GenericOpening::TryFromItemType(entry->sequencingItemType, t);
        return t;
    }
    return GenericOpening::ParseOpeningType(seq.type ? *seq.type : std::string());
}

float OpeningController::Width() const {
    const UIBaseItem* entry = ui.get();
    return entry ? entry->Width() : seq.width;
}

GenericOpening OpeningController::MakeOpening(const Vector3& position) const {
    if (const UIBaseItem* entry = ui.get()) return GenericOpening(Type(), position, *entry);
    return GenericOpening(Type(), position, seq);
}

void OpeningController::Rebuild(bool sendRebuildRoomsEvent) {
    RCLogger::Log(std::string("Rebuild Opening sendRebuildRoomsEvent:") +
                      (sendRebuildRoomsEvent ? "True" : "False"),
                  RCLogger::LogCategory::Floormap);
    // Done ahead of the delay check, so the points get the new width at once even when the rebuild
    // itself has to wait.
    if (cpc) cpc->SetWidth(Width());
    // With a rebuild at 2.00 s and a delay of 0.1 s, a call at 2.05 s is queued (2.00 > 1.95), and
    // Update carries it out in the first frame after 2.10 s. Several calls in that span become one
    // rebuild.
    if (lastRebuild > engine::Time::time - delayBetweenRebuilds) {
        queuedRebuild = true;
        // Kept once set: the rooms must still cut the holes of the earlier change.
        queuedSendRepositionOpeningsEvent |= sendRebuildRoomsEvent;
        return;
    }
    lastRebuild = engine::Time::time;
    queuedRebuild = false;
    // Clearing the flag loses nothing when Update passed it in: the parameter is a copy and still
    // decides about the event at the end.
    queuedSendRepositionOpeningsEvent = false;

    std::vector<Vector3> positions, directions;
    if (cpc) {
        positions = cpc->GetPointsWorldPositionList();
        directions = cpc->GetPointsDirectionList();
    }
    engine::Transform* t = transform();
    // Only a drop in the number of points clears the children, and then all of them: three
    // children and two points give two new objects. With two children and three points, two are
    // reused and one is added.
    if (static_cast<int>(positions.size()) < t->childCount()) {
        while (t->childCount() > 0) {
            engine::Transform* child = t->GetChild(t->childCount() - 1);
            // Detaching lowers childCount at once, which ends this loop and keeps an object about
            // to be destroyed from being reused below.
            child->SetParent(nullptr);
            engine::Destroy(child->gameObject());
        }
    }
    const AppController* app = AppController::Instance;
    const BuildSettings settings = app ? app->CurrentBuildSettings() : DefaultBuildSettings;
    const GenericOpening::OpeningType type = Type();
    const float thickness = type == GenericOpening::OpeningType::Door ? settings.doorsThickness
                                                                      : settings.windowsThickness;
    const float w = Width();
    // One material serves all marks of the item, so SetDrawingColor recolours them with a single
    // write.
    if (!planMarkMaterial_) {
        planMarkMaterial_ = std::make_shared<engine::Material>("PlanMark");
        planMarkMaterial_->color = PlanMarkColor();
    }
    planMarksShown_ = PlanMarksWanted();
    for (size_t i = 0; i < positions.size(); ++i) {
        engine::GameObject* obj = static_cast<int>(i) < t->childCount()
                                      ? t->GetChild(static_cast<int>(i))->gameObject()
                                      : engine::Instantiate(openingPrefab, t);
        if (!obj) continue;
        const Vector3 dir = i < directions.size() ? directions[i] : Vector3(0.0f);
        engine::Transform* ot = obj->transform();
        // The opening's frame starts at one end, not in its middle. With a unit direction (1, 0,
        // 0), width 0.9 and the point at x = 5, the object stands at 5.45 and, turned as below,
        // reaches back to 4.55, centred on the point.
        ot->SetPosition(positions[i] + dir * (w * 0.5f));
        engine::Quaternion rotation = engine::AngleAxis(90.0f, engine::Vec3::up);
        // A zero direction has no heading to look along, so only the quarter turn is applied.
        if (glm::dot(dir, dir) >= 1e-10f)
            rotation = rotation * engine::LookRotation(dir, engine::Vec3::up);
        ot->SetRotation(rotation);
        if (auto* opening = obj->GetComponent<ProceduralOpening>()) {
            opening->buildSettings = settings;
            opening->Generate(MakeOpening(positions[i]), settings.wallsHeight, thickness);
        }
        if (auto* mark = obj->GetComponentInChildren<Tovrin::OpeningPlanMark>(true)) {
            mark->Generate(type, w, settings);
            mark->SetMaterial(planMarkMaterial_);
            mark->SetShown(planMarksShown_);
        }
    }
    // Sent last, so that rooms rebuilding on this event find the openings already updated.
    if (sendRebuildRoomsEvent) Events::OnRequestRebuildAllRooms();
}

void OpeningController::Update() {
    // The strict comparison means Rebuild cannot find the delay still running and queue the same
    // request again.
    if (queuedRebuild && lastRebuild < engine::Time::time - delayBetweenRebuilds)
        Rebuild(queuedSendRepositionOpeningsEvent);
    // Switching between plan and 3D view raises no event here, so it is noticed by comparing each
    // frame; only the marks change and nothing is rebuilt.
    if (PlanMarksWanted() != planMarksShown_) ShowPlanMarks(!planMarksShown_);
}

void OpeningController::SetDrawingColor(const engine::Color& value) {
    doorColor = value;
    if (planMarkMaterial_) planMarkMaterial_->color = PlanMarkColor();
}

bool OpeningController::PlanMarksWanted() {
    // Without a manager the view counts as the plan, and the marks show.
    const Tovrin::MyManager* manager = Tovrin::MyManager::instance.get();
    return !(manager && manager->is3dCamera);
}

engine::Color OpeningController::PlanMarkColor() const {
    // The menu entry hands its colour over on its first frame; until then the points' own
    // colour, which it is made from.
    if (doorColor.a > 0.0f || !cpc) return doorColor;
    return cpc->pathColor;
}

void OpeningController::ShowPlanMarks(bool shown) {
    planMarksShown_ = shown;
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* mark =
                t->GetChild(i)->gameObject()->GetComponentInChildren<Tovrin::OpeningPlanMark>(true))
            mark->SetShown(shown);
}

// Mirrors Init: each handler added there is removed here. The shared editor events outlive this
// object and would otherwise go on calling it. The controller and the menu entry may be unset or
// already gone, so both are checked first.
void OpeningController::OnDestroy() {
    if (ControlPointsController* c = cpc.get()) {
        c->OnPathChanged.Remove(this, &OpeningController::OnPathChanged);
        c->OnControlPointsChanged.Remove(this, &OpeningController::OnControlPointsChanged);
        c->OnRequestDrawMode.Remove(this, &OpeningController::OnRequestDrawMode);
    }
    if (UIBaseItem* entry = ui.get())
        entry->OnChangeSettings.Remove(this, &OpeningController::OnChangeSettings);
    Events::OnRequestRepositionOpenings.Remove(this,
                                               &OpeningController::OnRequestRepositionOpenings);
    Events::OnRequestRebuildAllOpenings.Remove(this,
                                               &OpeningController::OnRequestRebuildAllOpenings);
}

}  // namespace Corvane::Designer
