#pragma once

#include "building/ProceduralOutside.h"
#include "building/SpaceController.h"

namespace Corvane::Designer {

// The drawer of an outside-area item: its ground only, no openings, no building rebuild.
class OutsideController : public SpaceController {
  public:
    ProceduralOutside* proceduralOutside() const;
    bool Rebuild(bool sendRepositionOpeningsEvent) override;
};

}  // namespace Corvane::Designer
