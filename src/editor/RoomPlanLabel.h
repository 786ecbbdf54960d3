#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/geometry/Paths.h"
#include "engine/geometry/PoleOfInaccessibility.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class TextLabel;
}  // namespace engine

namespace Corvane::Designer {
class ProceduralSpace;
class SpaceController;
}  // namespace Corvane::Designer

namespace Tovrin {

// A room's name and floor area written on the plan ("Kitchen" over "12.40 m2"), where the text
// has the most room: the pole of inaccessibility of the floor (the point farthest from the walls,
// inside L- and U-shaped rooms too), found with the plan squeezed by the text's width over its
// height so that a wide text goes into the room's long arm. The text keeps one size on screen at
// every zoom and goes when it no longer fits inside the room, in the 3D view and while pictures
// of the plan are taken.
//
// Sits on a child of the room's drawer, beside its text label; lies flat just above the floor.
class RoomPlanLabel : public engine::Behaviour {
  public:
    engine::Ref<Corvane::Designer::SpaceController> drawer;
    engine::Ref<engine::TextLabel> label;
    // Height of a line on a 1280 x 800 screen, in pixels; larger screens scale it as the
    // interface scales.
    float linePixels = 18.0f;
    // Floor kept free around the text, in metres, so that it stays off the walls.
    float wallMargin = 0.12f;

    // Above the floor and below the wall tops, so that walls in front hide it as they would.
    static constexpr float Lift = 0.03f;

    // The name over the area in square metres to the hundredth; just the area without a name.
    static std::string Text(const std::string& name, double area);
    // Whether the box of half size `half` around `centre` lies inside the rings (even-odd) with
    // no edge of them crossing it.
    static bool BoxFits(const engine::Paths2& rings, engine::Vector2 centre, engine::Vector2 half);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    // Lays the label out for this frame; whether it is to be seen.
    bool Layout();
    // Takes the room's outline again when it changed since the last frame, and finds the text's
    // place again when the outline or the text's width over height (`aspect`) changed.
    void TakeOutline(const Corvane::Designer::ProceduralSpace& space, float aspect);
    static float PixelsPerMetre(const engine::Camera& camera, const engine::Vector3& at);
    void OnRenderForScreenshot(bool rendering);

    std::vector<std::vector<engine::Vector3>> outline_;
    engine::Paths2 rings_;
    engine::PolygonPole pole_;
    float aspect_ = 0.0f;
    bool screenshot_ = false;
};

}  // namespace Tovrin
