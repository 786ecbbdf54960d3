/*
 * Keeps canvas objects in step with the screen, lays out their trees and flattens them into one
 * sorted draw list. The root canvas leads: nested ones take its scale and leave transform and
 * layout to it. LateUpdate syncs the transform first, then fits sizes from the leaves up and
 * places children from the top down. The draw list comes from a walk whose state is passed by
 * value, so what an object sets reaches its children but not its siblings.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

namespace {

// Every canvas, so that the per-frame lookups do not walk the scene. Never freed: canvases may
// still be torn down after static destruction at exit.
ComponentRegistry& Canvases() {
    static auto* registry = new ComponentRegistry();
    return *registry;
}

// A disabled component does not hide an enabled one of the same type that follows it.
template <class T>
T* EnabledOn(const GameObject* go) {
    for (T* t : go->GetComponents<T>())
        if (t->enabled()) return t;
    return nullptr;
}

// Size fitters read their children's sizes, so they run children first.
void FitSizes(const GameObject* go) {
    if (!go->activeSelf()) return;
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) FitSizes(t->GetChild(i)->gameObject());
    if (auto* f = EnabledOn<ContentSizeFitter>(go)) f->SetLayoutSize();
}

// Groups place their children, which may be groups themselves, so parents run first.
void PlaceChildren(const GameObject* go) {
    if (!go->activeSelf()) return;
    if (auto* g = EnabledOn<LayoutGroup>(go)) g->SetLayout();
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) PlaceChildren(t->GetChild(i)->gameObject());
}

// What an object hands down to its children; clip means something only while clipped is true.
struct WalkState {
    int sortingOrder = 0;
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

// Rects that do not overlap give an empty rect, not a negative one: x ranges 0 to 10 and 20 to 30
// give x0 = 20 and x1 = 10, so the width becomes 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// depth is one counter shared by the whole walk, so an object's graphics are numbered before those
// of its children, and earlier siblings before later ones.
void Collect(const GameObject* go, WalkState state, int& depth, std::vector<CanvasDrawItem>& out) {
    if (!go->activeSelf() || go->IsDestroyRequested()) return;
    if (auto* c = go->GetComponent<Canvas>()) {
        // A disabled canvas takes its whole subtree out of the list, nested canvases included.
        if (!c->enabled()) return;
        if (c->overrideSorting || c->isRootCanvas()) state.sortingOrder = c->sortingOrder;
    }
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Alphas multiply down the tree: 0.5 under 0.5 gives 0.25. A group that ignores its
        // parents starts afresh, and its own 0.5 stays 0.5.
        if (g->ignoreParentGroups) {
            state.alpha = g->alpha;
            state.blocks = g->blocksRaycasts;
        } else {
            state.alpha *= g->alpha;
            state.blocks = state.blocks && g->blocksRaycasts;
        }
    }
    // The state changes before the graphics are collected, so a mask also clips those on its own
    // object. Nested masks can only narrow the area.
    if (EnabledOn<RectMask2D>(go)) {
        if (auto* rt = go->GetComponent<RectTransform>()) {
            Rect r = rt->ScreenRect();
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    }
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        CanvasDrawItem item;
        item.graphic = Ref<Graphic>(g);
        item.sortingOrder = state.sortingOrder;
        item.depth = depth++;
        item.alpha = state.alpha;
        item.blocksRaycasts = state.blocks;
        item.clipped = state.clipped;
        item.clip = state.clip;
        out.push_back(item);
    }
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        Collect(t->GetChild(i)->gameObject(), state, depth, out);
}

}  // namespace

std::vector<CanvasDrawItem> Canvas::BuildDrawList() {
    std::vector<CanvasDrawItem> out;
    int depth = 0;
    // The counter runs on from canvas to canvas, so no two items of a list share a depth.
    for (Canvas* c : RootCanvasesInDrawOrder()) Collect(c->gameObject(), WalkState{}, depth, out);
    // Nested canvases with their own sorting order move their items; the walk order stays.
    std::stable_sort(out.begin(), out.end(), [](const CanvasDrawItem& a, const CanvasDrawItem& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    return out;
}

Canvas::Canvas() {
    Canvases().Add(this);
}

Canvas::~Canvas() {
    Canvases().Remove(this);
}

void Canvas::Awake() {
    UIBehaviour::Awake();
    SyncTransform();
}

void Canvas::Update() {
    SyncTransform();
}

void Canvas::LateUpdate() {
    SyncTransform();
    // The root's layout walks through nested canvases too, so they must not start their own.
    if (isRootCanvas()) UpdateLayout();
}

// Only the presence of the component counts: a disabled canvas above still makes this one nested.
bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Each canvas met replaces the last, so the outermost one wins.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    // The nearest canvas above answers, and may ask further up until one overrides its sorting or
    // is the root.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) return c->effectiveSortingOrder();
    return sortingOrder;
}

float Canvas::ScaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->ScaleFactor();
    float f = scaleFactor;
    // An enabled scaler replaces the scaleFactor field; the two are not multiplied.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        f = scaler->ComputeScaleFactor();
    // A zero or negative factor would fold the whole interface into a point.
    return f > 0.0f ? f : 1.0f;
}

// The screen size in interface units: 1920 x 1080 at a factor of 2 gives 960 x 540.
Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Input::screenWidth()),
                   static_cast<float>(Input::screenHeight())) /
           ScaleFactor();
}

void Canvas::UpdateLayout() {
    FitSizes(gameObject());
    PlaceChildren(gameObject());
}

// Gives settled rects before LateUpdate comes round. It runs the layout only and does not sync the
// canvas transforms.
void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvasesInDrawOrder()) c->UpdateLayout();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvases().Live<Canvas>())
        if (c->isActiveAndEnabled() && !c->IsDestroyRequested() && c->isRootCanvas())
            out.push_back(c);
    // The sort is stable, so canvases of equal order keep their registry order and do not swap
    // between frames.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::SyncTransform() {
    // Code that reads the canvas object's scale as the interface scale sees the real one.
    if (!isRootCanvas()) return;
    float f = ScaleFactor();
    Transform* t = transform();
    // The depth axis keeps a scale of 1. The position below is the screen's centre in pixels,
    // (960, 540) on a 1920 x 1080 screen.
    t->localScale = Vector3(f, f, 1.0f);
    t->localPosition = Vector3(static_cast<float>(Input::screenWidth()) * 0.5f,
                               static_cast<float>(Input::screenHeight()) * 0.5f, 0.0f);
}

}  // namespace engine::ui
