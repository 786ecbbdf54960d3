#pragma once

#include "building/ProceduralBuilding.h"
#include "building/ProceduralRoofTop.h"
#include "core/GameEditorEvents.h"
#include "engine/core/Component.h"

namespace Corvane::Designer {

// The plan editor's building: on request, at most once per delayBetweenRebuilds, regenerates
// the shell and roof from the rooms and openings of the scene.
class BuildingController : public engine::Behaviour {
  public:
    using Events = Corvane::Events::GameEditorEvents;

    float lastRebuild = 0.0f;
    float delayBetweenRebuilds = 0.1f;
    bool queuedRebuild = false;
    engine::Ref<ProceduralBuilding> proceduralBuilding;
    engine::Ref<ProceduralRoofTop> proceduralRoof;

    void OnRequestRebuildBuilding() { Rebuild(); }
    void Rebuild();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Corvane::Designer
