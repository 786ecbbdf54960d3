#include "app/PlanDrawing.h"

namespace Tovrin {

std::string PlanDrawing::Svg(const Corvane::Designer::FloorController&,
                             const Corvane::Designer::AppController&) {
    return "";
}

}  // namespace Tovrin
