#pragma once

#include "engine/core/Component.h"

namespace Tovrin {

// Keeps the first such object across scene loads; the copies that later scenes bring along
// remove themselves at once.
class dontDestroy : public engine::Behaviour {
  public:
    static inline engine::Ref<dontDestroy> instance;

    void Awake() override;
};

}  // namespace Tovrin
