#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/GameEditorEvents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {
class LineRenderer;
}

namespace Corvane::Designer {

class ControlPoint;
class Grid;

// Owns the ordered control points of one drawn item (a room, an outside area, or a group of
// openings). Its children are the points; their sibling order is the polygon's order (closed
// for rooms and areas) or the anchors' order. It turns pointer input into snapped points and
// tells its drawer about changes through its three events.
class ControlPointsController : public engine::Behaviour {
  public:
    using Events = Corvane::Events::GameEditorEvents;

    // The one ghost point of the editor, handed to whichever controller calls CreateGhost.
    static inline engine::Ref<ControlPoint> ghostPoint;
    engine::Ref<ControlPoint> draggedPoint;
    engine::Template prefabPoint;
    engine::Ref<Grid> grid;
    engine::Ref<engine::LineRenderer> lr;
    std::uint32_t globalIndex = 0;
    bool isDrawing = true;
    bool snapToGrid = false;
    bool snapToPathLines = false;
    // The points as last gathered by GetPointsList.
    std::vector<engine::Ref<ControlPoint>> list;

    Events::OnGameEditorEventHandler OnControlPointsChanged;
    Events::OnGameEditorEventHandler OnPathChanged;
    Events::OnGameEditorEventBoolHandler OnRequestDrawMode;
    static inline Events::OnGameEditorEventHandler OnRequestPathRedraw;

    std::vector<engine::Color> randomColors;
    engine::Color pathColor = engine::Color::white();
    bool drawPath = false;
    bool drawWidth = false;
    float width = 0.0f;

    // Links to the editor pieces that own these answers (the floor-map menu and the info
    // popup). Unset, there are no menu entries, no room to snap openings onto and no popup.
    // The controllers of the scene's room entries: the walls openings snap onto.
    static inline std::function<std::vector<ControlPointsController*>()> roomControllers;
    // How many menu entries are active: picks the palette colour of a new controller.
    static inline std::function<int()> activeMenuItemCount;
    static inline std::function<void(ControlPoint*)> showPointInfoPopup;
    static inline std::function<void(ControlPointsController*, const engine::Vector3&)>
        showAreaInfoPopup;
    static inline std::function<void()> hideInfoPopup;
    // The length field of the wall that ends at a point; unset, length labels take no taps.
    static inline std::function<void(ControlPoint*)> showLengthField;

    bool IsDrawing() const { return isDrawing; }
    void SetIsDrawing(bool value);
    float Width() const { return width; }
    void SetWidth(float value);

    std::vector<ControlPoint*> GetPointsList();
    std::vector<engine::Vector3> GetPointsWorldPositionList();
    std::vector<engine::Vector3> GetPointsDirectionList();
    std::vector<engine::Vector3> GetNormalizedPositionList();
    engine::Vector3 GetStartPosition();
    static Grid* GetGrid();
    bool IsInsidePoints(const engine::Vector3& mouseWorld);
    static ControlPoint* FindControlPointObject(const engine::GameObject* go);

    void ShowPoints(bool v);
    void RequestDrawMode(bool request) { OnRequestDrawMode(request); }
    virtual void CreateGhost();
    void HideGhost();
    ControlPoint* CreateControlPointBasedOnGhost(bool sendEvent);
    // useThickness has no effect; kept for the callers that restore stored floors.
    ControlPoint* CreateControlPointBasedOnNormalizedPosition(const engine::Vector3& normalizedPos,
                                                              bool useThickness,
                                                              std::uint32_t index, bool sendEvent);
    void RemoveControlPoint(ControlPoint* cp);
    void DragPoint(ControlPoint* cp);
    void DropPoint();
    // Mirrors about the middle of the grid's reference rectangle, not about the item.
    void Mirror(bool horizontal);
    // Moves `end` along its wall from the point before it, so that the wall is `metres` long; the
    // other walls follow as after a drag, and no grid snap takes the length back. False, and
    // nothing changes, for a point of another item or the ghost, a point without a wall before
    // it, a wall of no length, or a length that is not above 0 and finite.
    bool SetWallLength(ControlPoint* end, float metres);
    void ReSnapControlPoints();
    void CreatePathVisualization();
    void ShowInfoPopup(ControlPoint* cp);
    void ShowInfoPopup(const engine::Vector3& mouseWorld);
    void HideInfoPopup();

    // The lattice point nearest to mouseWorld, lined up with the item's nearest points.
    engine::Vector3 SnapToGrid(const engine::Vector3& mouseWorld);
    // Nearest point on any room's outline; (0, 0, 0) and no direction without a room.
    engine::Vector3 SnapToAnyPathLine(const engine::Vector3& worldPoint, engine::Vector3& bestDir);
    // Nearest point on this item's closed outline; (0, 0, 0) with fewer than two points.
    engine::Vector3 SnapToPathLine(const engine::Vector3& newPointPosition, float& smallestDistance,
                                   engine::Vector3& bestDir);
    // Lines s up with the nearest point on one axis and, from three points on, with the second
    // nearest on the other, so that new walls come out at right angles.
    static engine::Vector3 FindClosestToThelastCreatedPoint(
        const engine::Vector3& snappedToGrid, const std::vector<ControlPoint*>& controlPoints,
        const ControlPoint* cp);
    static engine::Vector3 CompareVectors(engine::Vector3 snappedToGrid,
                                          const engine::Transform* controlPoint,
                                          const ControlPoint* cp);
    // Where a new point at newPointPosition goes in the order: appended up to two points, then
    // into the nearest segment (the closing one gives 0).
    int GetBestPositionInList(const engine::Vector3& newPointPosition);

    void OnRequestClearAll(bool clearFloorsUI, bool clearFloorMapUI, bool clearScene);
    void OnFileLoaded(Events::FileType fileType);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    // The pointer's ray turned into a snapped plan position.
    struct PointerHit {
        bool hit = false;
        engine::Vector3 point{0.0f};    // H: what the ray hit
        engine::Vector3 snapped{0.0f};  // P: on the ground, snapped
        engine::Vector3 dir{0.0f};
        engine::Vector2 normalized{0.0f};      // N
        engine::GameObject* object = nullptr;  // valid during this frame only
    };
    PointerHit CastPointer(const engine::Vector3& screenPosition);
    // Ghost and dragged point follow a hit; without a hit they stay where they are.
    void FollowPointer(const PointerHit& h);
    // The secondary button over the plan: the info popup of the point or of the item.
    void OptionPressed(const PointerHit& h);
    // Whether the secondary button is heard: with the app idle, or over a point of this item
    // while it is drawn (only then are its points shown, so only then can a point's popup open).
    bool HearsOptionPress(const PointerHit& h) const;
    bool AppIsIdle() const;
    // A tap at screenPosition on a length label of this item while it is drawn opens the length
    // field of that wall; whether one did.
    bool OpenLengthFieldAt(const engine::Vector3& screenPosition);
    bool OwnsPoint(const ControlPoint* cp) const;
    ControlPoint* MakePoint(const engine::Vector3& position);
};

}  // namespace Corvane::Designer
