/*
 * Turns anchors, pivot, size and position into rectangles and matrices. A rectangle is worked out
 * on demand from its parent's, up to a root canvas or the screen; no result is stored, so a
 * changed field shows in the next call. LocalToWorld follows the same chain and adds rotation and
 * scale, and the corners, positions and hit tests build on it. World x and y are screen pixels, so
 * going from world to screen just drops z.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

// Only a root canvas takes its size from the canvas; a nested one follows its anchors like any
// other rectangle.
Canvas* RootCanvasOn(const RectTransform* rt) {
    Canvas* c = rt->GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
}

// The parent rectangle in the parent's local space; without a parent, the screen in pixels.
Rect ParentRect(const RectTransform* rt) {
    if (RectTransform* p = rt->parentRect()) return p->rect();
    Vector2 s = ScreenSize();
    return {0.0f, 0.0f, s.x, s.y};
}

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return a + (b - a) * t;
}

// Where the pivot sits in the parent's local space.
Vector2 LocalPivotPosition(const RectTransform* rt, const Rect& parent) {
    // The pivot picks a point between the anchors: in a parent 200 wide starting at -100, anchors
    // 0.25 and 0.75 with pivot 0 give -100 + 200 * 0.25 = -50, before anchoredPosition is added.
    return parent.min() + parent.size() * Lerp2(rt->anchorMin, rt->anchorMax, rt->pivot) +
           rt->anchoredPosition;
}

}  // namespace

// Objects without a RectTransform are skipped, so their own position, rotation and scale have no
// effect on the rectangles below them.
RectTransform* RectTransform::parentRect() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

Rect RectTransform::rect() const {
    if (Canvas* c = RootCanvasOn(this)) {
        Vector2 s = c->size();
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    Vector2 parentSize = ParentRect(this).size();
    // sizeDelta comes on top of the span between the anchors: 0 to 1 in a parent 200 wide with -20
    // gives 180. With equal anchors it is the size itself.
    Vector2 s = (anchorMax - anchorMin) * parentSize + sizeDelta;
    // The local origin is the pivot: a width of 180 with pivot 0.5 runs from -90 to 90.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::RectInParent() const {
    Rect parent = ParentRect(this);
    Rect own = rect();
    Vector2 p = LocalPivotPosition(this, parent);
    // Rotation and scale are left out, so this is the rectangle as it lies before either is
    // applied.
    return {p.x + own.x, p.y + own.y, own.width, own.height};
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - sizeDelta * pivot;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    // Moving the lower corner must leave the upper one in place. With pivot 0.5 and d = 10 the
    // size drops by 10 and the position rises by 5, so offsetMax is unchanged.
    sizeDelta -= d;
    anchoredPosition += d * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    sizeDelta += d;
    // Moving by the pivot's share of the growth keeps offsetMin where it was.
    anchoredPosition += d * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    // Undoes the sum in rect(): a span of 200 and a wanted size of 150 give a sizeDelta of -50.
    float span = (anchorMax[a] - anchorMin[a]) * ParentRect(this).size()[a];
    sizeDelta[a] = size - span;
}

void RectTransform::StretchToParent() {
    anchorMin = Vector2(0.0f);
    anchorMax = Vector2(1.0f);
    sizeDelta = Vector2(0.0f);
    anchoredPosition = Vector2(0.0f);
}

Matrix4x4 RectTransform::LocalToWorld() const {
    // From the top of the chain down, each level's rectangle and matrix once: asking each parent
    // for both would walk the rest of the chain again at every level.
    constexpr int kMaxDepth = 64;
    const RectTransform* chain[kMaxDepth];
    int n = 0;
    Canvas* root = nullptr;
    for (const RectTransform* rt = this; rt && n < kMaxDepth; rt = rt->parentRect()) {
        chain[n++] = rt;
        if ((root = RootCanvasOn(rt))) break;
    }
    // The array is full and more parents remain, so one level is done by recursion; the parent's
    // call then starts a new array.
    if (n == kMaxDepth && !root && chain[n - 1]->parentRect()) return LocalToWorldFrom(chain[0]);
    Matrix4x4 m(1.0f);
    Vector2 s = ScreenSize();
    // From here m and r are the matrix and rectangle of the level above the one being worked on,
    // starting with the screen.
    Rect r(0.0f, 0.0f, s.x, s.y);
    int i = n - 1;
    if (root) {
        float f = root->ScaleFactor();
        // A root canvas has its origin at the screen centre. On a 1920 by 1080 screen at factor 2,
        // local (100, 50) lands on (960 + 200, 540 + 100) = (1160, 640).
        m = TRS(Vector3(s.x * 0.5f, s.y * 0.5f, 0.0f), QuatIdentity(), Vector3(f, f, 1.0f));
        Vector2 size = root->size();
        r = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        --i;
    }
    for (; i >= 0; --i) {
        const RectTransform* rt = chain[i];
        const Transform* t = rt->transform();
        // Needs r while it is still the parent's rectangle, so it must come before r is replaced
        // below.
        m = m * TRS(Vector3(LocalPivotPosition(rt, r), 0.0f), t->localRotation, t->localScale);
        Vector2 size = (rt->anchorMax - rt->anchorMin) * r.size() + rt->sizeDelta;
        r = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    }
    return m;
}

// Handles a single level and leaves the rest to the parent; its rules must match the loop in
// LocalToWorld.
Matrix4x4 RectTransform::LocalToWorldFrom(const RectTransform* rt) {
    if (Canvas* c = RootCanvasOn(rt)) {
        Vector2 s = ScreenSize();
        float f = c->ScaleFactor();
        return TRS(Vector3(s.x * 0.5f, s.y * 0.5f, 0.0f), QuatIdentity(), Vector3(f, f, 1.0f));
    }
    RectTransform* p = rt->parentRect();
    Matrix4x4 parent = p ? p->LocalToWorld() : Matrix4x4(1.0f);
    Vector2 pos = LocalPivotPosition(rt, p ? p->rect() : ParentRect(rt));
    const Transform* t = rt->transform();
    return parent * TRS(Vector3(pos, 0.0f), t->localRotation, t->localScale);
}

Matrix4x4 RectTransform::WorldToLocal() const {
    // An inverse exists only while no scale along the chain is zero.
    return glm::inverse(LocalToWorld());
}

Vector3 RectTransform::position() const {
    return MultiplyPoint3x4(LocalToWorld(), Vector3(0.0f));
}

void RectTransform::SetPosition(const Vector3& world) {
    if (RootCanvasOn(this)) return;  // a root canvas stays over the screen
    RectTransform* p = parentRect();
    Vector3 local = p ? MultiplyPoint3x4(p->WorldToLocal(), world) : world;
    Vector2 current = LocalPivotPosition(this, p ? p->rect() : ParentRect(this));
    // Shifts by the distance in the parent's space, so anchors and size are kept; z is dropped.
    anchoredPosition += Vector2(local) - current;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Matrix4x4 m = LocalToWorld();
    auto c = GetLocalCorners();
    for (auto& v : c) v = MultiplyPoint3x4(m, v);
    return c;
}

// A rotated rectangle gets its upright bounds, which are larger than its own shape.
Rect RectTransform::ScreenRect() const {
    return BoundsOf(GetWorldCorners());
}

Rect RectTransform::BoundsOf(const std::array<Vector3, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, Vector2& local) {
    if (!rt) return false;
    // Overlay canvases are seen straight along z: solve for the point of the rectangle's plane
    // whose x and y land on the screen point.
    Matrix4x4 m = rt->LocalToWorld();
    // The matrix is indexed by column first, so a and c are where the local x axis goes on the
    // screen, b and d where y goes.
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    // The rectangle is edge-on or scaled to nothing, so no single point matches; local is left as
    // it was.
    if (std::fabs(det) < 1e-12f) return false;
    float rx = screen.x - m[3][0], ry = screen.y - m[3][1];
    // At factor 2 without rotation, a = d = 2 and det = 4, so 200 pixels from the origin give 2 *
    // 200 / 4 = 100 units.
    local = Vector2((d * rx - b * ry) / det, (a * ry - c * rx) / det);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen) {
    Vector2 local;
    // Testing in local space makes rotated and scaled rectangles hit by their real shape, not
    // their bounds.
    return ScreenPointToLocalPointInRectangle(rt, screen, local) && rt->rect().Contains(local);
}

Vector2 WorldToScreenPoint(const Vector3& world) {
    return Vector2(world.x, world.y);
}

}  // namespace RectTransformUtility

RectTransform* EnsureRectTransform(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace engine::ui
