#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace Tovrin {

class UIButton;

// Remembers the one open panel, so that a tap outside it (on `image`, which catches taps only
// while a panel is open) or a caller can close it.
class CloseAll : public engine::Behaviour {
  public:
    static inline engine::Ref<CloseAll> instance;

    engine::Ref<UIButton> OpenPenal;
    engine::Ref<engine::ui::Image> image;

    void Awake() override;
    void ThisPenalOpen(UIButton* penal);
    void CloseOpenPenal();
};

}  // namespace Tovrin
