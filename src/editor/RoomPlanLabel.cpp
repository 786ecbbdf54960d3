/*
 * Places and sizes a text on a room's floor each frame. LateUpdate calls Layout, which writes the
 * text, measures its box, lets TakeOutline find the roomiest point for that shape and turns a
 * height in pixels into a font size through the camera; its result decides whether the label is
 * enabled. The outline, its flat rings and the found point are kept between frames, so the search
 * runs again only after a change.
 */
#include "editor/RoomPlanLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "building/ProceduralSpace.h"
#include "building/SpaceController.h"
#include "core/GameEditorEvents.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "ui/menus/MyManager.h"
#include "ui/menus/UIBaseItem.h"

namespace Tovrin {

using Corvane::Events::GameEditorEvents;
using engine::Vector2;
using engine::Vector3;

namespace {

// Centimetres of the search are far finer than a label needs to sit well.
constexpr float kPolePrecision = 0.02f;

// Counts the edges crossed by a ray from p towards +x; an odd count is inside, so a ring within a
// ring is a hole. In a square from 0 to 4 the point (1, 2) crosses only the edge at x = 4 and is
// inside. Comparing both ends with the same > counts a shared corner once and skips level edges,
// which would divide by zero.
bool Inside(const engine::Paths2& rings, const Vector2& p) {
    bool inside = false;
    for (const engine::Path2& ring : rings)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Vector2& a = ring[j];
            const Vector2& b = ring[i];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    return inside;
}

// Whether the segment a-b reaches into the box from lo to hi (clipped against its slabs).
bool SegmentMeetsBox(Vector2 a, Vector2 b, Vector2 lo, Vector2 hi) {
    float t0 = 0.0f, t1 = 1.0f;
    const Vector2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        // Along this axis the segment hardly moves, so dividing by d would blow up; it either lies
        // between the two sides or misses the box.
        if (std::fabs(d[axis]) < 1e-9f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - a[axis]) / d[axis];
        float tb = (hi[axis] - a[axis]) / d[axis];
        if (ta > tb) std::swap(ta, tb);
        // t0 to t1 is the part of the segment within the slabs so far; once it is empty the box is
        // missed.
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

std::string NameOf(const Corvane::Designer::SpaceController& room) {
    if (const Corvane::Designer::UIBaseItem* entry = room.ui.get())
        return entry->Name().value_or("");
    return room.seq.name.value_or("");
}

bool InThe3dView() {
    const MyManager* manager = MyManager::instance.get();
    return manager && manager->is3dCamera;
}

}  // namespace

std::string RoomPlanLabel::Text(const std::string& name, double area) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f m2", std::isfinite(area) ? area : 0.0);
    return name.empty() ? std::string(text) : name + "\n" + text;
}

bool RoomPlanLabel::BoxFits(const engine::Paths2& rings, Vector2 centre, Vector2 half) {
    const Vector2 lo = centre - half, hi = centre + half;
    for (const Vector2 corner : {lo, hi, Vector2(lo.x, hi.y), Vector2(hi.x, lo.y)})
        if (!Inside(rings, corner)) return false;
    // Four corners inside are not enough: a narrow notch of wall can enter between them, and only
    // its edges show it.
    for (const engine::Path2& ring : rings)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            if (SegmentMeetsBox(ring[j], ring[i], lo, hi)) return false;
    return true;
}

void RoomPlanLabel::Start() {
    GameEditorEvents::OnRenderForScreenshot.Add(this, &RoomPlanLabel::OnRenderForScreenshot);
}

void RoomPlanLabel::OnDestroy() {
    GameEditorEvents::OnRenderForScreenshot.Remove(this, &RoomPlanLabel::OnRenderForScreenshot);
}

void RoomPlanLabel::OnRenderForScreenshot(bool rendering) {
    // Pictures of the plan are taken from the side, where the text would float over the house.
    screenshot_ = rendering;
    // Run now rather than at the next frame, so that the label is already hidden when the picture
    // is taken.
    LateUpdate();
}

void RoomPlanLabel::LateUpdate() {
    engine::TextLabel* text = label.get();
    if (!text) return;
    const bool shown = Layout();
    if (text->enabled() != shown) text->SetEnabled(shown);
}

void RoomPlanLabel::TakeOutline(const Corvane::Designer::ProceduralSpace& space, float aspect) {
    const bool changed = space.outlineParts != outline_;
    if (changed) {
        outline_ = space.outlineParts;
        rings_.clear();
        for (const auto& part : outline_) {
            engine::Path2 ring;
            ring.reserve(part.size());
            for (const Vector3& p : part) ring.emplace_back(p.x, p.z);
            rings_.push_back(std::move(ring));
        }
    }
    if (!changed && std::fabs(aspect - aspect_) < 1e-3f) return;
    aspect_ = aspect;
    // Squeezed along x by the text's width over its height, the text's box becomes a square,
    // and the point farthest from the walls there is where the text has most room around it.
    engine::Paths2 squeezed = rings_;
    // With an aspect of 3, a floor 6 m by 2 m is searched as 2 by 2.
    for (engine::Path2& ring : squeezed)
        for (Vector2& p : ring) p.x /= aspect;
    pole_ = engine::PoleOfInaccessibility(squeezed, kPolePrecision);
    // Only x goes back to metres; distance stays in squeezed units, so Layout uses just its sign.
    pole_.point.x *= aspect;
}

float RoomPlanLabel::PixelsPerMetre(const engine::Camera& camera, const Vector3& at) {
    const Vector3 right = engine::Normalized(Vector3(camera.cameraToWorldMatrix()[0]));
    const Vector3 a = camera.WorldToScreenPoint(at);
    const Vector3 b = camera.WorldToScreenPoint(at + right);
    // Not in front of the camera, or not a number: 0 makes Layout hide the label.
    if (!(a.z > 0.0f) || !(b.z > 0.0f)) return 0.0f;
    return engine::Distance(Vector2(a.x, a.y), Vector2(b.x, b.y));
}

bool RoomPlanLabel::Layout() {
    if (screenshot_ || InThe3dView()) return false;
    const Corvane::Designer::SpaceController* room = drawer.get();
    const Corvane::Designer::ProceduralSpace* space = room ? room->proceduralSpace.get() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    if (!space || !camera) return false;
    engine::TextLabel* text = label.get();
    text->text = Text(NameOf(*room), space->FloorArea());
    // This is the divisor of scale below, so it must be positive and finite.
    if (!(text->fontSize > 0.0f) || !std::isfinite(text->fontSize)) text->fontSize = 1.0f;
    Vector2 lo, hi;
    text->LocalBox(lo, hi);
    const Vector2 size = hi - lo;
    if (!(size.x > 0.0f && size.y > 0.0f)) return false;
    TakeOutline(*space, size.x / size.y);
    if (rings_.empty() || !(pole_.distance > 0.0f)) return false;

    const Vector3 at =
        space->transform()->TransformPoint(Vector3(pole_.point.x, Lift, pole_.point.y));
    const float perMetre = PixelsPerMetre(*camera, at);
    if (!(perMetre > 0.0f) || !std::isfinite(perMetre)) return false;
    // The interface's own scale, so that the text keeps its size beside the buttons.
    const float screenScale = std::sqrt(static_cast<float>(camera->pixelWidth()) *
                                        camera->pixelHeight() / (1280.0f * 800.0f));
    // On a 1280 x 800 screen screenScale is 1, so 18 pixels at 60 pixels per metre give a font
    // size of 0.3; at 2560 x 1600 it is 2 and the size 0.6.
    const float fontSize = linePixels * screenScale / perMetre;
    const float scale = fontSize / text->fontSize;
    text->fontSize = fontSize;
    transform()->SetPosition(at);
    // Flat on the floor, read from above along the plan's x.
    transform()->SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    // size was measured at the old font size, so scale converts it: 2 m wide at 1.0 becomes 0.6 m
    // at 0.3, a half width of 0.3 plus the margin.
    const Vector2 half = size * (0.5f * scale) + Vector2(wallMargin);
    return BoxFits(rings_, pole_.point + (lo + hi) * (0.5f * scale), half);
}

}  // namespace Tovrin
