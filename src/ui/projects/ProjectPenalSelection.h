#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace Tovrin {
class UIButton;
}

// Picks the start screen's tab once the screen has settled: the catalogue after coming back from
// a sample, the own projects otherwise.
class ProjectPenalSelection : public engine::Behaviour {
  public:
    // Whether the plan just left came from the catalogue (the walk-through view's IsCatalog),
    // clearing that flag. Unset, the projects tab is shown.
    static inline std::function<bool()> takeIsCatalog;

    engine::Ref<Tovrin::UIButton> ProjectPenal, CatalogPenal;

    void Start() override;

  private:
    engine::Coroutine Choose();
};
