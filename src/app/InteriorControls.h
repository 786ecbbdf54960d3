#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tovrin {

class InteriorFurniture;

// The interior scene's top bar: "Save" and Ctrl+S keep the furniture, a short "Saved" confirms
// it; "Back" and Escape return to the project in the editor, asking first when the furniture has
// changes that are not saved.
class InteriorControls : public engine::Behaviour {
  public:
    engine::Ref<InteriorFurniture> furniture;
    engine::Ref<engine::ui::Button> save, back;
    engine::Ref<engine::ui::Text> status;
    float statusSeconds = 2.5f;

    void Start() override;
    void Update() override;

    bool Save();
    void Back();
    // Opens the project in the editor, or the start screen when there is no saved project.
    void Leave();

  private:
    float statusLeft_ = 0.0f;
};

}  // namespace Tovrin
