#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Corvane::Designer::UI {

// The project browser: for now only the current project's name and leaving for another scene.
class UISaving : public engine::Behaviour {
  public:
    static inline UISaving* instance = nullptr;

    // Name of the open project; empty when none is open.
    std::string CurrentFileName;

    void Awake() override;
    void OnDestroy() override;
    // Offers to save, then loads the scene named `sceneName`.
    virtual void SaveAndExitToScene(const std::string& sceneName);
};

}  // namespace Corvane::Designer::UI
