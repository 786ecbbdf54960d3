/*
 * Runs one vertex of a drawn item: its selection state, its guide or width line, and the length
 * label of the segment from its previous neighbour. Each frame Update looks up the neighbours
 * again from sibling order, or from the insertion place for a ghost, and refreshes the label only
 * when one of them changed. Path changes and new normalized positions refresh the label through
 * UpdateLabel directly. The selected point is shared by all points, so selecting one restores the
 * material of the one before. IsOnLengthLabel repeats the label geometry of UpdateLabel, so the
 * two must change together.
 */
#include "editor/ControlPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "editor/ControlPointsController.h"
#include "editor/Grid.h"
#include "editor/RCInputsFor2d.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "ui/menus/MyManager.h"

namespace Corvane::Designer {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {
// Vectors no longer than 0.00001 give zero instead of a division by almost nothing, so two points
// on the same spot yield no direction rather than NaN.
Vector3 NormalizedOrZero(const Vector3& v) {
    float len = glm::length(v);
    return len > 0.00001f ? v / len : Vector3(0.0f);
}

// The text runs along its up hint. Seen from the plan camera (x right, z up) it must read left
// to right, and a wall straight up the plan reads from the bottom, so a hint pointing left or
// down is turned end for end.
Vector3 ReadingWay(const Vector3& along) {
    // The tolerance keeps rounding noise in x from flipping a vertical wall. (-1, 0, 0) becomes
    // (1, 0, 0) and (0, 0, -1) becomes (0, 0, 1), while (0, 0, 1) stays.
    constexpr float kStraight = 1e-4f;
    const bool backwards =
        along.x < -kStraight || (std::fabs(along.x) <= kStraight && along.z < 0.0f);
    return backwards ? -along : along;
}

// Two decimals, so 3.456 gives "3.46m". snprintf cuts off a text too long for the buffer instead
// of overrunning it.
std::string MetresText(float d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fm", static_cast<double>(d));
    return buf;
}
}  // namespace

// SetGhost comes last because it works on the collider and renderer fetched here.
void ControlPoint::Start() {
    sphereCollider = GetComponent<engine::SphereCollider>();
    mr = GetComponent<engine::MeshRenderer>();
    if (cpc) {
        cpc->OnPathChanged.Add(this, &ControlPoint::OnPathChanged);
        subscribedTo_ = cpc;
    }
    SetGhost(isGhost);
}

void ControlPoint::OnDestroy() {
    if (subscribedTo_) subscribedTo_->OnPathChanged.Remove(this, &ControlPoint::OnPathChanged);
}

// Selecting the point that is already selected skips the reset of the old one and only applies the
// material again.
void ControlPoint::SelectThisPoint() {
    if (ControlPoint* old = selectedControlPoint.get(); old && old != this) {
        if (old->mr) old->mr->SetSharedMaterial(old->normalMaterial);
        old->isSelected = false;
    }
    selectedControlPoint = this;
    if (mr) mr->SetSharedMaterial(selectionMaterial);
    isSelected = true;
}

// Acts on the shared selection, which need not be this point. With nothing selected, neither the
// input flag nor the delete button is touched.
void ControlPoint::DeselectThis() {
    if (ControlPoint* sel = selectedControlPoint.get()) {
        if (sel->mr) sel->mr->SetSharedMaterial(sel->normalMaterial);
        sel->isSelected = false;
        // The lift that ended the selection must not add a point.
        Tovrin::RCInputsFor2d::tempAvoid = true;
        auto* manager = Tovrin::MyManager::instance.get();
        if (manager && manager->deleteButton) manager->deleteButton->gameObject()->SetActive(false);
    }
    selectedControlPoint = nullptr;
}

void ControlPoint::OnPathChanged() {
    UpdateLabel();
}

// Reuses an existing line and sets its look again, so one renderer can change between the dashed
// and the width style.
void ControlPoint::EnsureLine(const char* materialPath, float widthMultiplier) {
    if (!lr) lr = gameObject()->AddComponent<engine::LineRenderer>();
    lr->SetSharedMaterial(engine::MaterialLibrary::Get(materialPath));
    lr->widthMultiplier = widthMultiplier;
    lr->numCornerVertices = 6;
    lr->numCapVertices = 6;
    lr->textureMode = engine::LineTextureMode::Tile;
    // Lines of a plan lie on the ground and are seen from above.
    lr->alignment = engine::LineAlignment::Up;
}

void ControlPoint::SetGhost(bool ghost) {
    isGhost = ghost;
    if (sphereCollider) {
        // The pointer ray must never pick the ghost it is moving.
        sphereCollider->isTrigger = ghost;
        sphereCollider->SetEnabled(!ghost);
    }
    if (mr) mr->SetSharedMaterial(ghost ? ghostMaterial : normalMaterial);
    // The width line goes first and does not depend on `ghost`, so it stays when a ghost becomes a
    // placed point.
    if (enableWidthLine) {
        EnsureLine("Materials/OpeningLine", 0.25f);
    } else if (ghost && enableDashedLine) {
        EnsureLine("Materials/DashedLine", 0.15f);
    } else if (lr && !enableWidthLine && !enableDashedLine) {
        engine::Destroy(lr.get());
        lr = nullptr;
    }
}

void ControlPoint::SetNormalizedPosition(const Vector2& normalizedPos) {
    normalizedPosition = normalizedPos;
    UpdateLabel();
}

Vector3 ControlPoint::GetNormalizedPostion(const Grid& grid) const {
    Vector2 n = grid.GetNormalizedPosition(transform()->position());
    return {n.x, n.y, 0.0f};
}

bool ControlPoint::IsOnLengthLabel(const Vector3& p, float minSize) const {
    const Transform* prev = prevCP.get();
    if (!prev || !canvas || !canvas->gameObject()->activeInHierarchy() || !label ||
        !label->enabled() || label->text.empty())
        return false;
    const Vector3 here = transform()->position();
    const Vector3 v = prev->position() - here;
    const float length = glm::length(Vector3(v.x, 0.0f, v.z));
    // Written as a negated test so that a NaN length is refused too, before the division below.
    if (!(length > 1e-4f)) return false;
    const Vector3 u = Vector3(v.x, 0.0f, v.z) / length;
    const Vector3 side = NormalizedOrZero(glm::cross(u, Vector3(0.0f, 1.0f, 0.0f)));
    engine::Vector2 lo, hi;
    label->LocalBox(lo, hi);
    // LocalBox is in the label's own units. The x scale serves both directions, which relies on
    // the label being scaled evenly.
    const float scale = std::fabs(label->transform()->lossyScale().x);
    const float halfWidth = (hi.x - lo.x) * 0.5f * scale;
    const float halfHeight = (hi.y - lo.y) * 0.5f * scale;
    // A point is picked within this reach of its centre; the label must leave it that.
    constexpr float kPointReach = 0.3f;
    constexpr float kPadding = 0.05f;
    // With halfWidth 0.4 and minSize 1.2, a wall of 3 gives min(0.6, 1.2) = 0.6. A wall of 1
    // leaves only 0.5 - 0.3 = 0.2, so the reach falls back to the text's own 0.4.
    const float alongReach = std::max(
        halfWidth,
        std::min(std::max(halfWidth + kPadding, minSize * 0.5f), length * 0.5f - kPointReach));
    // Extra height grows away from the wall only. With textLineSpace 0.2, halfHeight 0.1 and
    // minSize 0.5, the band runs from 0.05 to max(0.35, 0.55) = 0.55.
    const float nearEdge = std::max(0.04f, textLineSpace - halfHeight - kPadding);
    const float farEdge = std::max(textLineSpace + halfHeight + kPadding, nearEdge + minSize);
    const Vector3 d = p - (here + v * 0.5f);
    const float along = glm::dot(d, u);
    // Signed, so a point on the other side of the wall is negative and never hits.
    const float across = glm::dot(d, side);
    return std::fabs(along) <= alongReach && across >= nearEdge && across <= farEdge;
}

void ControlPoint::Update() {
    // The ghost and its line show only while exactly one finger is down; a second finger hides
    // them.
    if (isGhost && lr) {
        bool show = engine::Input::touchCount() == 1;
        lr->SetEnabled(show);
        if (mr) mr->SetEnabled(show);
    }
    if (enableWidthLine && lr) {
        Vector3 p = transform()->position();
        // `dir` is a unit vector, so width 2 puts the ends 1 to either side of the point. A zero
        // `dir` makes both ends meet.
        Vector3 half = dir * width * 0.5f;
        lr->SetPositions({p + half, p - half});
    }
    // Kept before the call because FindNeighbours clears both references first.
    Transform* oldPrev = prevCP.get();
    Transform* oldNext = nextCP.get();
    FindNeighbours();
    if (prevCP.get() != oldPrev || nextCP.get() != oldNext) UpdateLabel();
}

void ControlPoint::FindNeighbours() {
    prevCP = nullptr;
    nextCP = nullptr;
    if (isGhost) {
        ControlPointsController* owner = cpc.get();
        if (!owner) return;
        Transform* ot = owner->transform();
        // `i` is the index the ghost would be inserted at. Among 4 children, i = 2 lies between
        // children 1 and 2, i = 0 takes child 3 as previous and child 0 as next, and i = 4 has no
        // next.
        int i = owner->GetBestPositionInList(transform()->position());
        int n = ot->childCount();
        if (i > 0)
            prevCP = ot->GetChild(i - 1);
        else if (n > 0)
            prevCP = ot->GetChild(n - 1);
        if (i < n) nextCP = ot->GetChild(i);
        if (enableDashedLine && lr) {
            std::vector<Vector3> line;
            if (prevCP) line.push_back(prevCP->position());
            line.push_back(transform()->position());
            if (nextCP) line.push_back(nextCP->position());
            lr->SetPositions(line);
        }
        return;
    }
    Transform* parent = transform()->parent();
    if (!parent) return;
    int s = transform()->GetSiblingIndex();
    int n = parent->childCount();
    // The first point wraps to the last one, which gives the closing segment its label. With only
    // two points that would label the same segment twice, so it needs more than two. The next
    // neighbour never wraps.
    if (s > 0)
        prevCP = parent->GetChild(s - 1);
    else if (n > 2)
        prevCP = parent->GetChild(n - 1);
    if (s < n - 1) nextCP = parent->GetChild(s + 1);
}

void ControlPoint::UpdateLabel() {
    if (!canvas) return;
    // A template whose label is switched off shows no lengths at all.
    if (label && !label->gameObject()->activeSelf()) return;
    // prevCP dates from the last FindNeighbours, so it may name a point that has since moved to
    // another parent; such a neighbour hides the label.
    Transform* prev = prevCP.get();
    bool hidden =
        !prev || prev->parent() != transform()->parent() || isGhost || (cpc && !cpc->drawPath);
    if (hidden) {
        canvas->gameObject()->SetActive(false);
        return;
    }
    if (!canvas->gameObject()->activeSelf()) canvas->gameObject()->SetActive(true);
    Vector3 here = transform()->position();
    Vector3 v = prev->position() - here;
    if (label) label->text = MetresText(glm::length(v));
    const Vector3 up(0.0f, 1.0f, 0.0f);
    Vector3 u = NormalizedOrZero(v);
    Vector3 side = NormalizedOrZero(glm::cross(u, up));
    // From (0, 0, 0) with the previous point at (4, 0, 0), the label lands at (2, 0.01, 0.2).
    // Swapping the two points puts it at z = -0.2, so the side follows the point order. The small
    // lift keeps it above the ground.
    canvas->SetPosition(here + v * 0.5f + side * textLineSpace + up * 0.01f);
    // The look rotation lays the canvas flat, facing down, with its up axis along the wall; the
    // quarter turn then acts in the canvas's own frame.
    canvas->SetRotation(engine::LookRotation(Vector3(0.0f, -1.0f, 0.0f), ReadingWay(u)) *
                        engine::AngleAxis(90.0f, engine::Vec3::forward));
}

}  // namespace Corvane::Designer
