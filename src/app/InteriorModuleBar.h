#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "interior/ModulePlacement.h"

namespace Tovrin {

class InteriorFurniture;

// The actions on the selected module, in a card under the interior scene's top bar while a
// module is selected: "Turn" and R give it a quarter turn, "Copy" and Ctrl+D put another one like
// it on the free spot nearest to it (the copy is selected), "Remove", Delete and Backspace take
// it away. Each is a step of the furniture's history.
class InteriorModuleBar : public engine::Behaviour {
  public:
    static constexpr float kQuarterTurn = 90.0f;

    engine::Ref<ModulePlacement> tool;
    engine::Ref<InteriorFurniture> furniture;
    engine::Ref<engine::ui::Button> turn, copy, remove;
    // Shown while a module is selected.
    engine::Ref<engine::GameObject> card;

    void Start() override;
    void Update() override;

    // False when no module is selected.
    bool TurnSelected();
    bool CopySelected();
    bool RemoveSelected();

  private:
    Corvane::Designer::ModuleController* Selected() const;
};

// The bar as the last row of the top band `area`.
InteriorModuleBar* MakeInteriorModuleBar(engine::Transform* area, ModulePlacement* tool,
                                         InteriorFurniture* furniture);

}  // namespace Tovrin
