#pragma once

#include "ui/menus/GenericLeftMenu.h"

namespace Corvane::Designer::UI {

// A side panel opened only by code: its buttons are left for the subclass to wire.
class E_GenericLeftMenu : public GenericLeftMenu {
  public:
    void Start() override;
};

}  // namespace Corvane::Designer::UI
