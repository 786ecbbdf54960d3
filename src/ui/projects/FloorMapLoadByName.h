#pragma once

#include <string>

#include "engine/core/Component.h"

// Builds one saved project as a finished building, through the floor map reader on the same
// object.
class FloorMapLoadByName : public engine::Behaviour {
  public:
    std::string fileName;
    bool buildAtStart = false;

    void Start() override;
    // The application controller on this object serves when there is none yet, so that the
    // reader has building settings to build with.
    void LoadFile(const std::string& name);
    void Clear();
};
