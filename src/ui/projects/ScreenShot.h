#pragma once

#include <ctime>
#include <string>

#include "engine/core/Component.h"

// Saves a time-stamped picture of the screen into the private storage when S is pressed.
class ScreenShot : public engine::Behaviour {
  public:
    // File name stem, set per scene.
    std::string name;

    void Update() override;

    // stem + "_" + yyyyMMddHHmmss of `localTime` + ".png".
    static std::string BuildName(const std::string& stem, const std::tm& localTime);
    // Draws the main camera's view at the screen size and saves it as `fileName` in the private
    // storage folder. False (logged) when there is no camera or nothing could be drawn.
    static bool Capture(const std::string& fileName);
};
