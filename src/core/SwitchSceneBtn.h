#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"

namespace Corvane::Events {

// Leaves the current scene through the project browser, on a click or on Ctrl + key.
class SwitchSceneBtn : public engine::Behaviour {
  public:
    engine::ui::Button* btn = nullptr;
    std::string sceneName;
    engine::KeyCode key = engine::KeyCode::W;

    void Start() override;
    void Update() override;
    void LoadUnityLevel();
};

}  // namespace Corvane::Events
