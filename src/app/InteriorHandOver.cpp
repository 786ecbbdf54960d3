#include "app/InteriorHandOver.h"

#include "app/InteriorRequest.h"
#include "ui/menus/UIFloorsMenu.h"
#include "ui/projects/UISaving.h"

namespace Tovrin {

void InteriorHandOver::Update() {
    HandOver();
}

void InteriorHandOver::OnDestroy() {
    // The browser may name the project in the frame the editor is left.
    HandOver();
}

void InteriorHandOver::HandOver() {
    const auto* browser = Corvane::Designer::UI::UISaving::instance;
    if (!browser) return;
    const auto* floors = Corvane::Designer::UIFloorsMenu::instance.get();
    InteriorRequest::Pending() = {browser->CurrentFileName(),
                                  floors ? floors->CurrentFloorId() : std::string()};
}

}  // namespace Tovrin
