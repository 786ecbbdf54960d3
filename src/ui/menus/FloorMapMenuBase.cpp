/*
 * Builds and runs the floor-map list. The container's children are the list itself: each creation
 * adds an entry there, pairs it with a control points controller and a drawer, restores any stored
 * points and starts a glide to the new entry. Draw mode, the application state and the exit button
 * change together in DisableDrawModeOnItems, which the other handlers call. The derived menu must
 * call the Awake, Start, Update and Destroy helpers from its own lifecycle, since static callbacks
 * set at awakening hold a pointer to this menu until DestroyMenu clears them.
 */
#include "ui/menus/FloorMapMenuBase.h"

#include <cmath>

#include "core/GameEditorEvents.h"
#include "core/RCLogger.h"
#include "data/FloorMapSerializer.h"
#include "editor/ControlPoint.h"
#include "editor/ControlPointsController.h"
#include "editor/IObjectDrawer.h"
#include "editor/RCInputs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/menus/MyManager.h"
#include "ui/menus/UIBaseItem.h"
#include "ui/projects/AlertPopup.h"

namespace Corvane::Designer {

namespace {

using DataModel::FloorMapItem;
using DataModel::FloorMapItemType;
using Events = Corvane::Events::GameEditorEvents;

const char* BoolText(bool v) {
    return v ? "True" : "False";
}

// False as well when there is no application controller.
bool Previewing() {
    return AppController::Instance &&
           AppController::Instance->State() == AppController::States::PreviewBuilding;
}

}  // namespace

void FloorMapMenuBase::AwakeMenu() {
    // CreateNewUIItem refuses to make anything while this is null.
    serializer = engine::FindObjectOfType<FloorMapSerializer>(true);
    // The menu's own list answers: a scene walk per opening point made every drag frame slow.
    ControlPointsController::roomControllers = [this] {
        std::vector<ControlPointsController*> out;
        for (UIBaseItem* e : Entries())
            if (e->sequencingItemType == FloorMapItemType::Room && e->cpc)
                out.push_back(e->cpc.get());
        return out;
    };
    ControlPointsController::activeMenuItemCount = [this] {
        return static_cast<int>(Entries().size());
    };
    if (exitDrawModeBtn) exitDrawModeBtn->onClick.Add([this] { OnClickExitDrawMode(); }, Self());
    // Entries placed in the container beforehand are removed, so the list starts empty.
    DestroyEntries();
}

void FloorMapMenuBase::StartMenu() {
    // The subscriptions are tied to this behaviour as their owner.
    engine::Behaviour* self = Self();
    Events::OnRequestClearAll.Add(
        [this](bool floors, bool floorMap, bool scene) {
            OnRequestClearAll(floors, floorMap, scene);
        },
        self);
    AppController::OnAppStateChange.Add([this](AppController::States s) { OnAppStateChange(s); },
                                        self);
}

// Both callbacks are static and capture this menu, so leaving them set would let the editor call
// into a destroyed object.
void FloorMapMenuBase::DestroyMenu() {
    // The subscriptions of StartMenu go with this object; the editor's questions fall back to
    // the drawers.
    ControlPointsController::roomControllers = nullptr;
    ControlPointsController::activeMenuItemCount = nullptr;
}

void FloorMapMenuBase::UpdateMenu() {
    // In the preview, Escape belongs to the floors menu, which leaves the preview.
    if (RCInputs::EscapePressed() && !Previewing()) DisableDrawModeOnItems(false, nullptr);
    // The list grows after the glide began (the new entry lays out, then unfolds): a glide
    // that ended away from its target goes on from where the list is.
    if (!autoScroll && settling_ && scrollRect) {
        const float at = scrollRect->verticalNormalizedPosition();
        if (std::fabs(at - targetScrollY) > 0.001f) {
            scrollSpring.Value = at;
            scrollSpring.completed = false;
            autoScroll = true;
            restFrames_ = 0;
        } else if (++restFrames_ >= 3) {
            settling_ = false;
        }
    }
    if (autoScroll) {
        // Completion clears autoScroll through the callback, but the y returned by this call is
        // still written to the list.
        const float y =
            scrollMove.Update(scrollSpring, targetScrollY, [this] { OnAutoScrollComplete(); });
        if (scrollRect) scrollRect->SetVerticalNormalizedPosition(y);
    }
}

void FloorMapMenuBase::WireCreateButton(engine::ui::Button* button, const engine::Template& prefab,
                                        FloorMapItemType type) {
    if (!button) return;
    // The lambda keeps its own copy of the template, so the caller's reference need not outlive
    // this call. The empty item carries no points, so the new entry keeps its template's values.
    button->onClick.Add(
        [this, prefab, type] { CreateNewUIItem(FloorMapItem(), prefab, type, true); }, Self());
}

void FloorMapMenuBase::DestroyEntries() {
    if (!containerRect) return;
    engine::Transform* t = containerRect->transform();
    // Counting upwards relies on Destroy leaving the child list as it is during the loop; if
    // children left at once, every second one would be skipped.
    for (int i = 0; i < t->childCount(); ++i) engine::Destroy(t->GetChild(i)->gameObject());
}

UIBaseItem* FloorMapMenuBase::CreateUIItem(const engine::Template& prefab, FloorMapItemType type) {
    engine::Transform* parent = containerRect ? containerRect->transform() : nullptr;
    engine::GameObject* go = engine::Instantiate(prefab, parent);
    if (!go) return nullptr;
    // List order is child order, so a new entry goes to the end, which is also where the glide
    // leads.
    go->transform()->SetAsLastSibling();
    go->transform()->localScale = engine::Vector3(1.0f);
    UIBaseItem* entry = go->GetComponent<UIBaseItem>();
    if (entry) entry->sequencingItemType = type;
    return entry;
}

// Makes the entry, its controller and its drawer, then fills them from the record. Returns null
// when no project is open or the template has no entry component. The controller or drawer may be
// null, and the steps that need them are then skipped.
UIBaseItem* FloorMapMenuBase::CreateNewUIItem(const FloorMapItem& seq,
                                              const engine::Template& prefab, FloorMapItemType type,
                                              bool newCreated) {
    OnCreateStarting();
    if (!serializer || !serializer->IsProjectCreatedOrOpened(true)) return nullptr;
    OnCreateAllowed();
    UIBaseItem* entry = CreateUIItem(prefab, type);
    if (!entry) {
        RCLogger::LogError("[UIFloorMapMenu] The entry template '" + prefab.name +
                               "' has no menu entry; no item was made",
                           RCLogger::LogCategory::Floormap);
        return nullptr;
    }
    // Made only after the entry is known to exist, so a faulty template leaves no controller or
    // drawer without an entry.
    ControlPointsController* c = serializer->CreateSequence();
    IObjectDrawer* drawer = nullptr;
    switch (type) {
        case FloorMapItemType::Room:
            drawer = serializer->CreateRoomController();
            break;
        case FloorMapItemType::Outside:
            drawer = serializer->CreateOutsideController();
            break;
        // Types other than Room and Outside share the opening drawer.
        default:
            drawer = serializer->CreateOpeningController();
            break;
    }
    engine::Behaviour* self = Self();
    entry->OnDuplicate.Add(
        [this](const FloorMapItem& s, FloorMapItemType t) { OnDuplicateUIItem(s, t); }, self);
    entry->OnIsolate.Add([this](UIBaseItem* i, bool a) { OnIsolate(i, a); }, self);
    entry->OnDrawModeToggled.Add([this](UIBaseItem* i, bool a) { OnDrawModeToggled(i, a); }, self);
    entry->cpc = c;
    entry->SetDrawer(drawer);
    // The hook runs before the drawer is linked and built and before any data is set, so an
    // override can't count on either.
    if (newCreated) OnNewItemCreated(entry);
    if (drawer) {
        // The drawer receives its controller and its entry before Build and Init run.
        drawer->SetCpc(c);
        drawer->SetUI(entry);
        drawer->Build(seq);
        drawer->Init();
    }
    const bool hasPoints = seq.normalizedPositions && !seq.normalizedPositions->empty();
    // A stored item keeps its name and values even when it has no points yet; only a new one
    // starts from its template.
    if (hasPoints || !newCreated) entry->SetData(seq);
    if (hasPoints && c) {
        // Directions are optional and may be fewer than the points: with four points and two
        // directions, points 0 and 1 get a stored direction and the others keep the one they were
        // created with.
        const std::vector<engine::Vector3>* dirs = seq.directions ? &*seq.directions : nullptr;
        std::uint32_t i = 0;
        for (const engine::Vector3& p : *seq.normalizedPositions) {
            ControlPoint* cp = c->CreateControlPointBasedOnNormalizedPosition(p, false, i, false);
            // The stored direction says which way an opening faces; re-snapping keeps it.
            if (cp && dirs && i < dirs->size()) cp->dir = (*dirs)[i];
            ++i;
        }
        // Runs once after the loop, when the controller holds the whole set of points.
        c->CreatePathVisualization();
        c->OnControlPointsChanged();
    }
    StartAutoScroll();
    return entry;
}

// Treats a missing template and an empty one alike. Callers must stop on null, as the user has
// already been told.
const engine::Template* FloorMapMenuBase::TemplateOrReport(FloorMapItemType type) const {
    const engine::Template* prefab = GetUIItemPrefabByType(type);
    if (prefab && *prefab) return prefab;
    const std::string typeName = DataModel::FloorMapItemTypeName(type);
    RCLogger::LogError("[UIFloorMapMenu] No menu entry template for items of type " + typeName +
                           "; the item was left out",
                       RCLogger::LogCategory::Floormap);
    AlertPopup::ShowAlert("NoTemplate", "Error",
                          "This plan holds an item of type " + typeName +
                              " that the editor cannot show. It was left out; save under "
                              "another name to keep the original file.");
    return nullptr;
}

// The type comes from the record itself; the string argument is ignored. Loading should not leave
// an item in draw mode, so the mode is switched off after the entry is made.
UIBaseItem* FloorMapMenuBase::CreateNewUIItem(const FloorMapItem& seq, const std::string&) {
    const FloorMapItemType type = seq.GetItemType(nullptr);
    const engine::Template* prefab = TemplateOrReport(type);
    if (!prefab) return nullptr;
    UIBaseItem* entry = CreateNewUIItem(seq, *prefab, type, false);
    DisableDrawModeOnItems(false, nullptr);
    return entry;
}

// Reads the container's children afresh on each call, so there is no second list to keep in step.
// Children without an entry component are passed over, and without a container the result is
// empty.
std::vector<UIBaseItem*> FloorMapMenuBase::Entries() const {
    std::vector<UIBaseItem*> out;
    if (!containerRect) return out;
    engine::Transform* t = containerRect->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* e = t->GetChild(i)->gameObject()->GetComponent<UIBaseItem>())
            if (!e->IsDeleted()) out.push_back(e);
    return out;
}

std::vector<FloorMapItem> FloorMapMenuBase::GetItemsData() const {
    std::vector<FloorMapItem> out;
    for (UIBaseItem* e : Entries()) out.push_back(e->GetData());
    return out;
}

void FloorMapMenuBase::OnDrawModeToggled(UIBaseItem* item, bool active) {
    RCLogger::Log(std::string("[UIFloorMapMenu] OnDrawModeToggled active:") + BoolText(active) +
                      " item:" + DataModel::FloorMapItemTypeName(item->sequencingItemType),
                  RCLogger::LogCategory::Floormap);
    // Switching an item on turns the others off and spares that item. Switching it off passes
    // null, which ends draw mode for all.
    DisableDrawModeOnItems(false, active ? item : nullptr);
}

void FloorMapMenuBase::OnClickExitDrawMode() {
    // The delete button acts on a selected control point, so it is hidden when drawing ends.
    if (Tovrin::MyManager* m = Tovrin::MyManager::instance.get())
        if (m->deleteButton) m->deleteButton->gameObject()->SetActive(false);
    DisableDrawModeOnItems(false, nullptr);
}

// The pair of arguments picks the state: false with null means nothing is drawing and gives Idle,
// while false with an item gives Draw for that item alone. Despite its name, passing true switches
// draw mode on for the items other than exceptItem.
void FloorMapMenuBase::DisableDrawModeOnItems(bool drawMode, UIBaseItem* exceptItem) {
    const bool disableAll = !drawMode && !exceptItem;
    RCLogger::Log(std::string("[UIFloorMapMenu] DisableDrawModeOnItems drawMode:") +
                      BoolText(drawMode) + " disableAll:" + BoolText(disableAll),
                  RCLogger::LogCategory::Floormap);
    if (AppController* app = AppController::Instance)
        app->SetState(disableAll ? AppController::States::Idle : AppController::States::Draw);
    ShowExitDrawMode(!disableAll);
    ShowDrawingName(exceptItem);
    // The loop below walks this local copy of the list.
    std::vector<UIBaseItem*> items = UIBaseItem::Live();
    if (disableAll && !items.empty()) {
        // The ghost point is shared by every controller.
        if (items.front()->cpc)
            items.front()->cpc->HideGhost();
        else if (ControlPointsController::ghostPoint)
            ControlPointsController::ghostPoint->gameObject()->SetActive(false);
    }
    // The spared item is not touched here; its own toggle has already set its mode.
    for (UIBaseItem* item : items)
        if (item != exceptItem) item->ToggleDrawMode(drawMode, false, false);
}

void FloorMapMenuBase::OnDuplicateUIItem(const FloorMapItem& s, FloorMapItemType type) {
    DisableDrawModeOnItems(false, nullptr);
    const engine::Template* prefab = TemplateOrReport(type);
    if (!prefab) return;
    // Passing false for newCreated makes the copy take over the source's values even when it has
    // no points.
    CreateNewUIItem(s, *prefab, type, false);
    StartAutoScroll();
}

// Isolating A sets the flag, and A again clears it. Going from A straight to B keeps it set, so
// the view moves to B without first showing everything. The flag argument is ignored.
void FloorMapMenuBase::OnIsolate(UIBaseItem* item, bool) {
    if (!itemIsolated || itemIsolated == item)
        isolated = !isolated;
    else
        isolated = true;
    // The hook sees the new flag, but itemIsolated still names the previous item.
    OnIsolateApplied(item);
    HideSequences(!isolated);
    itemIsolated = item;
}

void FloorMapMenuBase::HideSequences(bool displayed) {
    for (UIBaseItem* e : Entries()) e->SetDisplayed(displayed);
}

// Dims and locks the menu during the preview; any other state restores it.
void FloorMapMenuBase::OnAppStateChange(AppController::States state) {
    if (!canvasGroup) return;
    const bool preview = state == AppController::States::PreviewBuilding;
    canvasGroup->alpha = preview ? 0.4f : 1.0f;
    canvasGroup->interactable = !preview;
}

// Only the floor-map flag matters to this list.
void FloorMapMenuBase::OnRequestClearAll(bool, bool clearFloorMapUI, bool) {
    if (clearFloorMapUI) DestroyEntries();
}

void FloorMapMenuBase::StartAutoScroll() {
    // Starting from the current position avoids a jump when a glide is already under way.
    scrollSpring.Value = scrollRect ? scrollRect->verticalNormalizedPosition() : 0.0f;
    // A new glide, which completes even when it starts at its target.
    scrollSpring.completed = false;
    // Normalised position 0 is the bottom of the list.
    targetScrollY = 0.0f;
    autoScroll = true;
    settling_ = true;
    restFrames_ = 0;
}

}  // namespace Corvane::Designer
