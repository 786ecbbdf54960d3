#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Tovrin {

// Builds a scene's objects when the scene has loaded. A scene load holds every Awake back
// until its set-up returns; the screens are built with their components awake at once, as a
// plan can only be opened into an editor whose components have woken.
class SceneBuild : public engine::Behaviour {
  public:
    std::function<void()> build;

    void Awake() override;
};

}  // namespace Tovrin
