#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tovrin {

// Carries a project's name across the load of the start scene and opens it there, in the editor
// that scene loads beneath it, once the project browser has started. Kept through scene loads
// and gone once it has opened the project (or after a few seconds without a browser).
class ProjectReopener : public engine::Behaviour {
  public:
    std::string project;

    // Loads the start scene and opens `project` in it.
    static void ReturnTo(const std::string& project);

    void Update() override;

  private:
    int framesWithBrowser_ = 0;
    int framesLeft_ = 600;
};

}  // namespace Tovrin
