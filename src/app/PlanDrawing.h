#pragma once

#include <string>

namespace Corvane::Designer {
class AppController;
class FloorController;
}  // namespace Corvane::Designer

namespace Tovrin {

// A built floor drawn from above as an architect's plan in SVG.
class PlanDrawing {
  public:
    // Empty when the floor has nothing to draw.
    static std::string Svg(const Corvane::Designer::FloorController& floor,
                           const Corvane::Designer::AppController& app);
};

}  // namespace Tovrin
