#pragma once

#include "engine/core/Component.h"

namespace Tovrin {

// Sits in the project editor: keeps InteriorRequest naming the project the browser holds, so
// that the interior scene, which replaces the editor, furnishes that project.
class InteriorHandOver : public engine::Behaviour {
  public:
    void Update() override;
    void OnDestroy() override;

  private:
    void HandOver();
};

}  // namespace Tovrin
