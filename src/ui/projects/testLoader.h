#pragma once

#include <string>

#include "engine/core/Component.h"

// A developer's shortcut into the editor with a built-in plan; nothing in the app calls it.
class testLoader : public engine::Behaviour {
  public:
    // A built-in text resource.
    std::string ta;

    void test();
    void directLoad();
};
