#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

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
    return parent.min() + parent.size() * Lerp2(rt->anchorMin, rt->anchorMax, rt->pivot) +
           rt->anchoredPosition;
}

}  // namespace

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
    Vector2 s = (anchorMax - anchorMin) * parentSize + sizeDelta;
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::RectInParent() const {
    Rect parent = ParentRect(this);
    Rect own = rect();
    Vector2 p = LocalPivotPosition(this, parent);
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
    sizeDelta -= d;
    anchoredPosition += d * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += d * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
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
    if (Canvas* c = RootCanvasOn(this)) {
        Vector2 s = ScreenSize();
        float f = c->ScaleFactor();
        return TRS(Vector3(s.x * 0.5f, s.y * 0.5f, 0.0f), QuatIdentity(), Vector3(f, f, 1.0f));
    }
    RectTransform* p = parentRect();
    Matrix4x4 parent = p ? p->LocalToWorld() : Matrix4x4(1.0f);
    Vector2 pos = LocalPivotPosition(this, p ? p->rect() : ParentRect(this));
    const Transform* t = transform();
    return parent * TRS(Vector3(pos, 0.0f), t->localRotation, t->localScale);
}

Matrix4x4 RectTransform::WorldToLocal() const {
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

Rect RectTransform::ScreenRect() const {
    auto c = GetWorldCorners();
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
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float rx = screen.x - m[3][0], ry = screen.y - m[3][1];
    local = Vector2((d * rx - b * ry) / det, (a * ry - c * rx) / det);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen) {
    Vector2 local;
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
