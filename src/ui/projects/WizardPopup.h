#pragma once

#include "engine/core/GameObject.h"
#include "ui/projects/BaseStaticPopup.h"

namespace engine::ui {
class Button;
}

// The start wizard: begin a new project or open a saved one. It starts hidden; the project
// browser shows it.
class WizardPopup : public Corvane::Designer::BaseStaticPopup {
  public:
    engine::Ref<engine::ui::Button> createNewBtn, loadBtn;

    void Awake() override;
    void OnDestroy() override;

    void OnClickCreateNew();
    void OnClickLoad();
};
