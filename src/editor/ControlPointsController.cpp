/*
 * Turns pointer input into edits of an ordered set of points kept as child objects. Each frame
 * Update has CastPointer find and snap the spot under the pointer, moves the ghost and any dragged
 * point there while drawing, and then reads the buttons to add, remove, drag or inspect a point.
 * Edits announce themselves through OnControlPointsChanged; from Start on that event runs
 * CreatePathVisualization, which redraws the line and raises OnPathChanged. The ghost and the
 * popup hooks are static and shared by the controllers, while the dragged point and the children
 * belong to one controller.
 */
#include "editor/ControlPointsController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "building/MathUtils.h"
#include "core/AppController.h"
#include "core/RCLogger.h"
#include "editor/ControlPoint.h"
#include "editor/Grid.h"
#include "editor/RCInputs.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "ui/menus/CameraEvents.h"

namespace Corvane::Designer {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Maths::MathUtils;
using Maths::PlanType;

namespace {
void LogCpc(const std::string& msg) {
    RCLogger::Log("[CPC] " + msg, RCLogger::LogCategory::Floormap);
}
const char* BoolText(bool v) {
    return v ? "True" : "False";
}
// Yields zero for a vector too short to divide by, so two points on the same spot give a wall
// without direction instead of NaN.
Vector3 NormalizedOrZero(const Vector3& v) {
    float len = glm::length(v);
    return len > 0.00001f ? v / len : Vector3(0.0f);
}
// Nearest candidate by 3D distance; the first in order on equal distances.
int Nearest(const Vector3& s, const std::vector<ControlPoint*>& candidates) {
    // Stays -1 when there are no candidates; callers test for that before they index the vector.
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0; i < candidates.size(); ++i) {
        float d = glm::distance(s, candidates[i]->transform()->position());
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}
// True locks the camera and false frees it, so the true sent by DragPoint has to be matched by a
// false from DropPoint or RemoveControlPoint.
void RequestCameraMoves(bool disable) {
    using Cameras::CameraEvents;
    CameraEvents::OnRequestButtonAction(CameraEvents::CameraAction::DisableCameraMoves, disable);
}
}  // namespace

// Starting to draw also takes over the shared ghost; stopping hides this item's points but leaves
// the ghost as it is, which HideGhost handles separately.
void ControlPointsController::SetIsDrawing(bool value) {
    LogCpc(std::string("Set IsDrawing:") + BoolText(value));
    isDrawing = value;
    if (value) CreateGhost();
    ShowPoints(value);
}

void ControlPointsController::SetWidth(float value) {
    width = value;
    for (ControlPoint* p : GetPointsList()) p->width = value;
    if (ghostPoint) ghostPoint->width = value;
}

// Walks the hierarchy afresh on each call, so the result reflects points just added, removed or
// reordered. As a side effect it refills `list`; on a destroyed controller it returns empty and
// leaves `list` untouched.
std::vector<ControlPoint*> ControlPointsController::GetPointsList() {
    std::vector<ControlPoint*> points;
    if (!gameObject() || IsDestroyed()) return points;
    gameObject()->Walk([&](const GameObject* go) {
        // Only descendants count; a point of this very object would be none of the item's.
        if (go != gameObject())
            for (ControlPoint* cp : go->GetComponents<ControlPoint>()) points.push_back(cp);
        return true;
    });
    list.assign(points.begin(), points.end());
    return points;
}

std::vector<Vector3> ControlPointsController::GetPointsWorldPositionList() {
    std::vector<Vector3> out;
    for (ControlPoint* p : GetPointsList()) out.push_back(p->transform()->position());
    return out;
}

std::vector<Vector3> ControlPointsController::GetPointsDirectionList() {
    std::vector<Vector3> out;
    for (ControlPoint* p : GetPointsList()) out.push_back(p->dir);
    return out;
}

// An empty result can mean either no points or no grid. The values are computed by each point
// against the grid, whereas GetStartPosition reads the stored normalizedPosition.
std::vector<Vector3> ControlPointsController::GetNormalizedPositionList() {
    std::vector<Vector3> out;
    if (!grid) grid = GetGrid();
    if (!grid) return out;
    for (ControlPoint* p : GetPointsList()) out.push_back(p->GetNormalizedPostion(*grid));
    return out;
}

// Falls back to the origin without points or grid, so a zero result does not prove that the first
// point lies there.
Vector3 ControlPointsController::GetStartPosition() {
    auto points = GetPointsList();
    if (points.empty()) return Vector3(0.0f);
    if (!grid) grid = GetGrid();
    if (!grid) return Vector3(0.0f);
    return grid->GetLocalPosition(points.front()->normalizedPosition, transform());
}

Grid* ControlPointsController::GetGrid() {
    return Grid::Find(true);
}

// Tests in plan only: the height of mouseWorld is dropped, so a hit on top of an object counts
// like one on the ground below it.
bool ControlPointsController::IsInsidePoints(const Vector3& mouseWorld) {
    auto positions = GetPointsWorldPositionList();
    auto polygon = MathUtils::ConvertVector3To2(positions, PlanType::XZ);
    return MathUtils::IsInPolygon(MathUtils::ConvertVector3To2(mouseWorld, PlanType::XZ), polygon);
}

// Searches upwards because the collider that was hit may sit on a child of the point.
ControlPoint* ControlPointsController::FindControlPointObject(const GameObject* go) {
    return go ? go->GetComponentInParent<ControlPoint>() : nullptr;
}

void ControlPointsController::ShowPoints(bool v) {
    for (ControlPoint* p : GetPointsList()) p->gameObject()->SetActive(v);
}

// Instantiates the ghost once, without a parent, so it never counts among an item's points. Later
// calls reuse it and overwrite its owner, width and line flags, which means the last controller to
// call this has the ghost.
void ControlPointsController::CreateGhost() {
    if (!ghostPoint) {
        GameObject* go = engine::Instantiate(prefabPoint, nullptr);
        if (!go) return;
        go->name = "GhostPoint";
        ghostPoint = go->GetComponent<ControlPoint>();
        if (!ghostPoint) return;
    }
    ControlPoint* ghost = ghostPoint.get();
    ghost->gameObject()->SetActive(true);
    ghost->cpc = this;
    ghost->enableDashedLine = drawPath;
    ghost->enableWidthLine = drawWidth;
    ghost->width = width;
    ghost->SetGhost(true);
    LogCpc("Create Ghost active:true");
}

void ControlPointsController::HideGhost() {
    LogCpc("Hide Ghost");
    if (ghostPoint) ghostPoint->gameObject()->SetActive(false);
}

// Adds the point as a child at once, which already changes childCount and the polygon. Anything
// that needs the order as it was must be worked out before this call.
ControlPoint* ControlPointsController::MakePoint(const Vector3& position) {
    GameObject* go =
        engine::Instantiate(prefabPoint, position, engine::QuatIdentity(), transform());
    if (!go) return nullptr;
    ControlPoint* cp = go->GetComponent<ControlPoint>();
    if (!cp) {
        // Removed immediately, since a leftover child without a ControlPoint would still be
        // counted by the code that goes by childCount and sibling index.
        engine::DestroyImmediate(go);
        return nullptr;
    }
    cp->cpc = this;
    cp->enableWidthLine = drawWidth;
    cp->width = width;
    cp->isGhost = false;
    return cp;
}

ControlPoint* ControlPointsController::CreateControlPointBasedOnGhost(bool sendEvent) {
    ControlPoint* ghost = ghostPoint.get();
    if (!ghost) return nullptr;
    Vector3 at = ghost->transform()->position();
    // Must come before MakePoint: afterwards the new point would be a child itself and would take
    // part in the search for its own nearest segment.
    int i = GetBestPositionInList(at);
    ControlPoint* cp = MakePoint(at);
    if (!cp) return nullptr;
    cp->dir = ghost->dir;
    cp->normalizedPosition = ghost->normalizedPosition;
    cp->UpdateLabel();
    cp->gameObject()->name = "CP" + std::to_string(globalIndex);
    ++globalIndex;
    // Puts the point into the segment it was placed on. With index 2 among four points, the old
    // points 2 and 3 move up to 3 and 4.
    cp->transform()->SetSiblingIndex(i);
    ghost->SetGhost(true);
    if (sendEvent) OnControlPointsChanged();
    return cp;
}

// Places a point from stored coordinates on the ground plane. Unlike the ghost variant it does not
// look for the nearest segment, so points must be created in outline order.
ControlPoint* ControlPointsController::CreateControlPointBasedOnNormalizedPosition(
    const Vector3& normalizedPos, bool /*useThickness*/, std::uint32_t index, bool sendEvent) {
    if (!grid) grid = GetGrid();
    if (!grid) return nullptr;
    Vector3 w = grid->GetWorldPosition(Vector2(normalizedPos.x, normalizedPos.y));
    ControlPoint* cp = MakePoint(Vector3(w.x, 0.0f, w.z));
    if (!cp) return nullptr;
    cp->normalizedPosition = Vector2(normalizedPos.x, normalizedPos.y);
    cp->UpdateLabel();
    cp->gameObject()->name = "CP" + std::to_string(index);
    // Lets points drawn later carry on the numbering: after restoring index 3 as CP3, the next one
    // made from the ghost is CP4.
    globalIndex = index + 1;
    if (sendEvent) OnControlPointsChanged();
    return cp;
}

void ControlPointsController::RemoveControlPoint(ControlPoint* cp) {
    // The ghost lives for the whole scene, and a point of another item is not ours to remove.
    if (!OwnsPoint(cp)) return;
    // Ends a drag of this point here, because DropPoint returns early once draggedPoint is empty
    // and would leave the camera locked.
    if (draggedPoint == cp) {
        draggedPoint = nullptr;
        RequestCameraMoves(false);
    }
    if (ControlPoint::selectedControlPoint == cp) ControlPoint::selectedControlPoint = nullptr;
    // Detached before the events below, so that listeners calling GetPointsList no longer find the
    // point even if its destruction has yet to happen.
    cp->transform()->SetParent(nullptr);
    cp->SetEnabled(false);
    engine::Destroy(cp->gameObject());
    OnControlPointsChanged();
    OnPathChanged();
}

void ControlPointsController::DragPoint(ControlPoint* cp) {
    draggedPoint = cp;
    RequestCameraMoves(true);
}

void ControlPointsController::DropPoint() {
    if (!draggedPoint) return;
    // Cleared before the event, so listeners already see the drag as over.
    draggedPoint = nullptr;
    OnControlPointsChanged();
    RequestCameraMoves(false);
}

// Reflects each coordinate about 0.5, which amounts to 1 - n: 0.2 becomes 0.8. The sibling order
// is kept, so an outline that ran clockwise runs anticlockwise afterwards.
void ControlPointsController::Mirror(bool horizontal) {
    if (!grid) grid = GetGrid();
    if (!grid) return;
    for (ControlPoint* p : GetPointsList()) {
        Vector2 n = p->normalizedPosition;
        if (horizontal)
            n.x += (0.5f - n.x) * 2.0f;
        else
            n.y += (0.5f - n.y) * 2.0f;
        Vector3 w = grid->GetWorldPosition(n);
        p->transform()->SetPosition(Vector3(w.x, 0.0f, w.z));
        p->SetNormalizedPosition(n);
    }
    OnControlPointsChanged();
}

bool ControlPointsController::SetWallLength(ControlPoint* end, float metres) {
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!OwnsPoint(end) || !(metres > 0.0f) || !std::isfinite(metres)) return false;
    // The wall that ends at a point starts at the one before it, the last point for the first.
    Transform* t = transform();
    const int s = end->transform()->GetSiblingIndex();
    const int n = t->childCount();
    // The first point's wall is the closing one, which exists only from three points on. With two
    // points there is a single wall, and it ends at the second.
    Transform* prev = s > 0 ? t->GetChild(s - 1) : (n > 2 ? t->GetChild(n - 1) : nullptr);
    if (!prev) return false;
    const Vector3 from(prev->position().x, 0.0f, prev->position().z);
    const Vector3 v =
        Vector3(end->transform()->position().x, 0.0f, end->transform()->position().z) - from;
    const float length = glm::length(v);
    if (!(length > 1e-5f)) return false;
    // Scales the wall vector from its fixed start. A wall from (0, 0, 0) to (4, 0, 0) set to 3
    // metres gets the factor 0.75 and ends at (3, 0, 0).
    const Vector3 at = from + v * (metres / length);
    end->transform()->SetPosition(at);
    if (!grid) grid = GetGrid();
    if (grid) end->SetNormalizedPosition(grid->GetNormalizedPosition(at));
    LogCpc("Set wall length:" + std::to_string(metres));
    // As a drag that ends: the walls redraw, the openings snap onto them, the drawers rebuild.
    CreatePathVisualization();
    OnControlPointsChanged();
    return true;
}

bool ControlPointsController::OpenLengthFieldAt(const Vector3& screenPosition) {
    if (!showLengthField || !isDrawing) return false;
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Ray ray = cam->ScreenPointToRay(screenPosition);
    // A level or rising ray gives no usable ground point, and the limit also keeps the next
    // division away from zero.
    if (!(ray.direction.y < -1e-6f)) return false;
    // Meets the plane y = 0: from a height of 10 with direction.y of -0.5, the distance along the
    // ray is 20.
    const Vector3 p = ray.GetPoint(-ray.origin.y / ray.direction.y);
    // A target a finger can hit: 48 screen pixels at least.
    const Vector3 right = engine::Normalized(Vector3(cam->cameraToWorldMatrix()[0]));
    // Measures the screen scale at the tapped spot by projecting it and a point one unit to the
    // camera's right. If they are 96 pixels apart, the 48 pixel minimum becomes 0.5 units.
    const Vector3 a = cam->WorldToScreenPoint(p), b = cam->WorldToScreenPoint(p + right);
    const float perMetre = glm::length(engine::Vector2(b.x - a.x, b.y - a.y));
    const float minSize = perMetre > 0.0f ? 48.0f / perMetre : 0.0f;
    for (ControlPoint* cp : GetPointsList())
        if (OwnsPoint(cp) && cp->IsOnLengthLabel(p, minSize)) {
            showLengthField(cp);
            return true;
        }
    return false;
}

// Puts existing points through the same snapping steps as the pointer, then onto the ground. With
// snapToPathLines off, each point's direction is reset to zero. No controller event is raised
// here, so redrawing is up to the caller.
void ControlPointsController::ReSnapControlPoints() {
    if (!grid) grid = GetGrid();
    if (!grid) return;
    for (ControlPoint* p : GetPointsList()) {
        Vector3 pos = p->transform()->position();
        if (snapToGrid) pos = SnapToGrid(pos);
        Vector3 dir(0.0f);
        if (snapToPathLines) {
            Vector3 w = SnapToAnyPathLine(pos, dir);
            pos.x = w.x;
            pos.z = w.z;
            // A wall runs the way its room was drawn, and a wall between two rooms runs both
            // ways: the point keeps the sense it has, and with it the side its door opens to.
            if (glm::dot(dir, p->dir) < 0.0f) dir = -dir;
        }
        Vector3 ground(pos.x, 0.0f, pos.z);
        p->SetNormalizedPosition(grid->GetNormalizedPosition(ground));
        p->dir = dir;
        p->transform()->SetPosition(ground);
    }
}

// Redraws the outline and then raises OnPathChanged, even when drawPath is off. Without a line
// renderer it returns before the event.
void ControlPointsController::CreatePathVisualization() {
    if (!lr) lr = GetComponent<engine::LineRenderer>();
    if (!lr) return;
    if (drawPath) {
        auto points = GetPointsList();
        if (points.empty()) {
            lr->SetPositionCount(0);
        } else {
            // One position more than there are points, the last repeating the first to close the
            // outline: four points give five positions, with index 4 back at point 0.
            lr->SetPositionCount(static_cast<int>(points.size()) + 1);
            for (size_t i = 0; i < points.size(); ++i)
                if (points[i]->enabled())
                    lr->SetPosition(static_cast<int>(i), points[i]->transform()->position());
            lr->SetPosition(static_cast<int>(points.size()),
                            points.front()->transform()->position());
        }
    }
    OnPathChanged();
}

void ControlPointsController::ShowInfoPopup(ControlPoint* cp) {
    if (showPointInfoPopup) showPointInfoPopup(cp);
}
void ControlPointsController::ShowInfoPopup(const Vector3& mouseWorld) {
    if (showAreaInfoPopup) showAreaInfoPopup(this, mouseWorld);
}
void ControlPointsController::HideInfoPopup() {
    if (hideInfoPopup) hideInfoPopup();
}

Vector3 ControlPointsController::SnapToGrid(const Vector3& mouseWorld) {
    if (!grid) grid = GetGrid();
    Vector3 s = grid ? grid->GetNearestPointOnGrid(mouseWorld) : mouseWorld;
    // The live points: a list kept from an earlier frame may hold destroyed ones.
    return FindClosestToThelastCreatedPoint(s, GetPointsList(), nullptr);
}

// Compares the gaps on x and z and closes the smaller one if it is within tolerance. With s at (3,
// 0, 0.2) and the point at the origin, z is nearer and becomes 0, giving (3, 0, 0). A spot 2 away
// on both axes stays put.
Vector3 ControlPointsController::CompareVectors(Vector3 s, const Transform* controlPoint,
                                                const ControlPoint* cp) {
    if (!controlPoint) return s;
    Vector3 t = controlPoint->position();
    float dx = std::abs(t.x - s.x);
    float dz = std::abs(t.z - s.z);
    float tolerance = cp ? 1.0f : 0.35f;
    if (dx > dz) {
        if (dz <= tolerance) s.z = t.z;
    } else if (dx <= tolerance) {
        s.x = t.x;
    }
    return s;
}

// With points (0, 0, 0), (4, 0, 0) and (4, 0, 3) and s at (0.2, 0, 2.8), the nearest point sets x
// to 0 and the second nearest sets z to 3, which yields the square corner (0, 0, 3).
Vector3 ControlPointsController::FindClosestToThelastCreatedPoint(
    const Vector3& s, const std::vector<ControlPoint*>& controlPoints, const ControlPoint* cp) {
    if (controlPoints.empty()) return s;
    std::vector<ControlPoint*> candidates;
    for (ControlPoint* p : controlPoints)
        if (p && p != cp) candidates.push_back(p);
    Vector3 r = s;
    int a = Nearest(s, candidates);
    if (a >= 0) {
        r = CompareVectors(s, candidates[static_cast<size_t>(a)]->transform(), nullptr);
        candidates.erase(candidates.begin() + a);
    }
    // Records which axis the first point moved. If neither did, the second point is not consulted.
    char changed = r.z != s.z ? 'z' : (r.x != s.x ? 'x' : 'n');
    int b = Nearest(s, candidates);
    if (controlPoints.size() < 3 || b < 0 || changed == 'n') return r;
    // Starts again from s, not r, so the second point is judged by the original spot; only its
    // value for the other axis is taken over below.
    Vector3 q = CompareVectors(s, candidates[static_cast<size_t>(b)]->transform(), nullptr);
    if (changed == 'x') return Vector3(r.x, r.y, q.z);
    return Vector3(q.x, r.y, r.z);
}

Vector3 ControlPointsController::SnapToPathLine(const Vector3& p, float& smallestDistance,
                                                Vector3& bestDir) {
    bestDir = Vector3(0.0f);
    // Stays at the maximum with fewer than two points. SnapToAnyPathLine relies on this: such a
    // room never beats the best distance and its zero result is not mistaken for a wall.
    smallestDistance = std::numeric_limits<float>::max();
    auto positions = GetPointsWorldPositionList();
    size_t n = positions.size();
    if (n < 2) return Vector3(0.0f);
    Vector3 result(0.0f);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& a = positions[i];
        const Vector3& b = positions[(i + 1) % n];
        Vector3 q = MathUtils::ProjectPointLine(p, a, b);
        float d = glm::length(q - p);
        if (d < smallestDistance) {
            smallestDistance = d;
            result = q;
            // Runs from each point to the next in outline order, so drawing the same room the
            // other way round turns the direction about.
            bestDir = NormalizedOrZero(b - a);
        }
    }
    return result;
}

Vector3 ControlPointsController::SnapToAnyPathLine(const Vector3& p, Vector3& bestDir) {
    bestDir = Vector3(0.0f);
    Vector3 result(0.0f);
    if (!roomControllers) return result;
    float best = std::numeric_limits<float>::max();
    for (ControlPointsController* room : roomControllers()) {
        if (!room) continue;
        float d = 0.0f;
        Vector3 dir(0.0f);
        Vector3 q = room->SnapToPathLine(p, d, dir);
        if (d < best) {
            best = d;
            result = q;
            bestDir = dir;
        }
    }
    return result;
}

// Four points with the segment from 1 to 2 nearest give 2, the slot between them. Equal distances
// go to the smaller `along`, and if that is equal too, to the earlier segment.
int ControlPointsController::GetBestPositionInList(const Vector3& p) {
    Transform* t = transform();
    int n = t->childCount();
    if (n <= 2) return n;
    int bestIndex = 0;
    float bestD = std::numeric_limits<float>::max();
    float bestT = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        Vector3 a = t->GetChild(i)->position();
        Vector3 b = t->GetChild((i + 1) % n)->position();
        float along = 0.0f;
        float d = MathUtils::DistancePointLine(p, a, b, along);
        if (d < bestD || (d == bestD && along < bestT)) {
            bestD = d;
            bestT = along;
            bestIndex = (i + 1) % n;
        }
    }
    return bestIndex;
}

void ControlPointsController::OnRequestClearAll(bool, bool, bool clearScene) {
    if (!clearScene) return;
    Transform* t = transform();
    while (t->childCount() > 0) {
        GameObject* child = t->GetChild(0)->gameObject();
        // Detaching is what lowers childCount and lets the loop end. The ghost has no parent here
        // and therefore survives.
        child->transform()->SetParent(nullptr);
        engine::Destroy(child);
    }
}

void ControlPointsController::OnFileLoaded(Events::FileType fileType) {
    // Only asks for draw mode to end; isDrawing changes when a listener answers by calling
    // SetIsDrawing.
    if (fileType == Events::FileType::FloorMapFile) OnRequestDrawMode(false);
}

void ControlPointsController::Awake() {
    int k = activeMenuItemCount ? activeMenuItemCount() : 0;
    // Wraps round the palette: with five colours and seven active entries, index 2 is used.
    if (!randomColors.empty())
        pathColor = randomColors[static_cast<size_t>(k) % randomColors.size()];
}

void ControlPointsController::Start() {
    lr = GetComponent<engine::LineRenderer>();
    if (lr) lr->SetColors(pathColor, pathColor);
    grid = GetGrid();
    CreateGhost();
    // CreateGhost always activates the ghost, so its visibility is set again here to match
    // isDrawing.
    if (ghostPoint) ghostPoint->gameObject()->SetActive(isDrawing);
    LogCpc(std::string("Start Ghost active:") + BoolText(isDrawing));
    Events::OnRequestClearAll.Add(this, &ControlPointsController::OnRequestClearAll);
    Events::OnFileLoaded.Add(this, &ControlPointsController::OnFileLoaded);
    OnControlPointsChanged.Add(this, &ControlPointsController::CreatePathVisualization);
    OnRequestPathRedraw.Add(this, &ControlPointsController::CreatePathVisualization);
}

// Mirrors the subscriptions in Start. The static OnRequestPathRedraw outlives this object, so a
// handler left on it would be called on a destroyed controller.
void ControlPointsController::OnDestroy() {
    Events::OnRequestClearAll.Remove(this, &ControlPointsController::OnRequestClearAll);
    Events::OnFileLoaded.Remove(this, &ControlPointsController::OnFileLoaded);
    OnControlPointsChanged.Remove(this, &ControlPointsController::CreatePathVisualization);
    OnRequestPathRedraw.Remove(this, &ControlPointsController::CreatePathVisualization);
}

bool ControlPointsController::AppIsIdle() const {
    // Without an application controller nothing else can hold the editor in another state.
    return !AppController::Instance ||
           AppController::Instance->State() == AppController::States::Idle;
}

// Accepts direct children only, which is what makes sibling indices valid for the point in
// SetWallLength. The ghost is refused both by its flag and by identity.
bool ControlPointsController::OwnsPoint(const ControlPoint* cp) const {
    return cp && !cp->isGhost && cp != ghostPoint.get() && cp->transform()->parent() == transform();
}

ControlPointsController::PointerHit ControlPointsController::CastPointer(
    const Vector3& screenPosition) {
    PointerHit h;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return h;
    auto hit = engine::Physics::Raycast(cam->ScreenPointToRay(screenPosition));
    if (!hit) return h;
    h.hit = true;
    h.point = hit->point;
    h.object = hit->collider ? hit->collider->gameObject() : nullptr;
    // Lattice first, walls second: the wall projection replaces x and z, so a point on a wall may
    // lie off the lattice. h.point keeps the raw hit for the inside test.
    Vector3 p = snapToGrid ? SnapToGrid(h.point) : h.point;
    if (snapToPathLines) {
        Vector3 w = SnapToAnyPathLine(p, h.dir);
        p.x = w.x;
        p.z = w.z;
    }
    p.y = 0.0f;
    h.snapped = p;
    if (!grid) grid = GetGrid();
    if (grid) h.normalized = grid->GetNormalizedPosition(p);
    return h;
}

void ControlPointsController::FollowPointer(const PointerHit& h) {
    if (!h.hit) return;
    auto follow = [&](ControlPoint* cp) {
        cp->SetNormalizedPosition(h.normalized);
        cp->dir = h.dir;
        cp->transform()->SetPosition(h.snapped);
    };
    if (ghostPoint) follow(ghostPoint.get());
    if (draggedPoint) {
        follow(draggedPoint.get());
        // Redraws during the drag without raising OnControlPointsChanged, which waits for
        // DropPoint. OnPathChanged listeners therefore run on every dragged frame and the others
        // once at the end.
        CreatePathVisualization();
    }
}

void ControlPointsController::Update() {
    if (RCInputs::IsOverUI() || !ghostPoint) return;
    PointerHit h = CastPointer(engine::Input::mousePosition());
    if (isDrawing) FollowPointer(h);

    if (engine::Input::GetMouseButtonDown(0) && h.hit) {
        // Checked before anything else a press can do, so a tap on a length label neither adds a
        // point nor starts a drag.
        if (OpenLengthFieldAt(engine::Input::mousePosition())) return;
        ControlPoint* cp = FindControlPointObject(h.object);
        bool alt = RCInputs::AltPressed();
        if (OwnsPoint(cp)) {
            if (alt) {
                RemoveControlPoint(cp);
            } else {
                // FollowPointer runs only while isDrawing is set, so a drag begun outside draw
                // mode needs a listener of this event to switch it on.
                OnRequestDrawMode(true);
                DragPoint(cp);
            }
        } else if ((!cp || cp->isGhost) && isDrawing) {
            // A hit on the ghost counts as free ground, because the ghost sits under the pointer
            // and can catch the ray itself.
            CreateControlPointBasedOnGhost(true);
        } else if (!cp && drawPath && AppIsIdle() && IsInsidePoints(h.point)) {
            // Tapping inside an item that is not being drawn selects it for editing.
            OnRequestDrawMode(true);
        }
    } else if (RCInputs::ReleaseDrag()) {
        DropPoint();
    } else if (h.hit && RCInputs::OptionPress() && HearsOptionPress(h)) {
        OptionPressed(h);
    }
}

bool ControlPointsController::HearsOptionPress(const PointerHit& h) const {
    return AppIsIdle() || (isDrawing && OwnsPoint(FindControlPointObject(h.object)));
}

// A press on the ghost, on free ground while drawing, or for an item without a path closes the
// popup. A press outside this item's outline changes nothing here, as it may belong to another
// item whose controller hears it too.
void ControlPointsController::OptionPressed(const PointerHit& h) {
    ControlPoint* cp = FindControlPointObject(h.object);
    if (cp && !cp->isGhost) {
        // Every controller hears the click; only the owner of the point answers it.
        if (OwnsPoint(cp)) {
            OnRequestDrawMode(true);
            ShowInfoPopup(cp);
        }
    } else if (cp || isDrawing || !drawPath) {
        HideInfoPopup();
    } else if (IsInsidePoints(h.point)) {
        ShowInfoPopup(h.point);
    }
}

}  // namespace Corvane::Designer
