#pragma once

#include <string>

namespace Corvane::Designer {
class FloorController;
}

namespace Tovrin {

// A built floor drawn from above as an architect's plan, in SVG: outside areas, walls filled
// dark with gaps for openings, doors with their leaves and swing arcs, windows as frame and
// glass lines, room names with their areas ("12.40 m2"), dimension lines along the outer walls
// and overall ("3.50m"), a scale bar and a title. Printed at 100 % it is to scale 1:100
// (x to the right, z up, as the top view shows the plan).
class PlanDrawing {
  public:
    // Empty when the floor has no room or outside area to draw.
    static std::string Svg(const Corvane::Designer::FloorController& floor,
                           const std::string& title);
};

}  // namespace Tovrin
