#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

// Where the editor's top bar is too narrow for all its chips, some of them fold into a "More"
// chip: it opens a small list under the bar's right end that holds them, each with its own
// label, and a tap on one of them or beside the list closes it. Unfolded, the chips stand in the
// bar where they were made and "More" is gone.
class TopBarMore : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> more;
    // The list, and the screen-wide tap beside it that closes it.
    engine::Ref<engine::ui::RectTransform> list, backdrop;
    // The chips that fold, in the order they stand in the bar.
    std::vector<engine::Ref<engine::ui::RectTransform>> chips;

    void Start() override;

    void SetFolded(bool folded);
    bool folded() const { return folded_; }
    void SetOpen(bool open);
    bool isOpen() const { return list && list->gameObject()->activeSelf(); }

  private:
    // Where a chip stands in the bar.
    struct Home {
        engine::Ref<engine::ui::RectTransform> chip;
        engine::Ref<engine::Transform> parent;
        int index = 0;
    };
    std::vector<Home> homes_;
    bool folded_ = false;
};

// Makes "More" before `beforeChip` in the bar's row of chips and its list on `canvas`, for
// `chips` of that row; nothing folds yet.
TopBarMore* MakeTopBarMore(engine::Transform* canvas, engine::Transform* beforeChip,
                           const std::vector<engine::GameObject*>& chips, float listTop);

}  // namespace Tovrin
