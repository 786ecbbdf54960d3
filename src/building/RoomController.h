#pragma once

#include <vector>

#include "building/ProceduralRoom.h"
#include "building/SpaceController.h"

namespace Corvane::Designer {

// The drawer of a room item: its floor, ceiling and walls with holes for the scene's openings,
// then a request to rebuild the building.
class RoomController : public SpaceController {
  public:
    ProceduralRoom* proceduralRoom() const;
    bool Rebuild(bool sendRepositionOpeningsEvent) override;

    // The control points of every room drawer in the scene: the walls openings snap onto.
    static std::vector<ControlPointsController*> SceneRoomControllers();
    // The openings of every opening drawer in the scene, one per point.
    static ProceduralSpace::OpeningList SceneOpenings();

    void Awake() override;
    // A room that goes takes its part of the shell and roof along.
    void OnDestroy() override;
};

}  // namespace Corvane::Designer
