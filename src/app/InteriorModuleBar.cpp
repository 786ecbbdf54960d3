/*
 * Lets buttons and keys act on the module that the placement tool has selected. Both ways lead to
 * the same three methods, which ask Selected() first and do nothing without a usable module. The
 * bar keeps no selection of its own: each Update handles the keys, then shows or hides the card by
 * what the tool holds.
 */
#include "app/InteriorModuleBar.h"

#include "app/InteriorFurniture.h"
#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/imgui/UiDrawer.h"

namespace Tovrin {

namespace ui = engine::ui;
using Corvane::Designer::ModuleController;
using engine::Input;
using engine::KeyCode;

namespace {

// Keys typed into a text field are the field's.
bool FieldHasFocus() {
    // Without an event system, a selected object or an input field on it, the answer is false and
    // the shortcuts work.
    auto* events = ui::EventSystem::current;
    engine::GameObject* go = events ? events->currentSelectedGameObject() : nullptr;
    auto* field = go ? go->GetComponent<ui::InputField>() : nullptr;
    return field && field->isFocused();
}

}  // namespace

void InteriorModuleBar::Start() {
    if (turn) turn->onClick.Add([this] { TurnSelected(); }, this);
    if (copy) copy->onClick.Add([this] { CopySelected(); }, this);
    if (remove) remove->onClick.Add([this] { RemoveSelected(); }, this);
}

void InteriorModuleBar::Update() {
    if (!FieldHasFocus()) {
        const bool ctrl =
            Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
        // R counts only without Ctrl and D only with it, so Ctrl+R turns nothing and a plain D
        // copies nothing.
        if (Input::GetKeyDown(KeyCode::R) && !ctrl) TurnSelected();
        if (Input::GetKeyDown(KeyCode::D) && ctrl) CopySelected();
        if (Input::GetKeyDown(KeyCode::Delete) || Input::GetKeyDown(KeyCode::Backspace))
            RemoveSelected();
    }
    // Asked after the keys, so a module removed just above no longer keeps the card open.
    const bool show = Selected() != nullptr;
    if (card && card->activeSelf() != show) card->SetActive(show);
}

// A module awaiting destruction counts as not selected. A non-null result also means that `tool`
// is set, which is why the callers use it unchecked.
ModuleController* InteriorModuleBar::Selected() const {
    ModuleController* module = tool ? tool->selected.get() : nullptr;
    return module && !module->gameObject()->IsDestroyRequested() ? module : nullptr;
}

bool InteriorModuleBar::TurnSelected() {
    ModuleController* module = Selected();
    // Also false during a drag, when the tool is already moving a module.
    if (!module || tool->dragged()) return false;
    tool->Turn(module, kQuarterTurn);
    return true;
}

bool InteriorModuleBar::CopySelected() {
    ModuleController* module = Selected();
    if (!module || !furniture || tool->dragged()) return false;
    engine::GameObject* copy = furniture->Copy(*module->gameObject());
    auto* controller = copy ? copy->GetComponent<ModuleController>() : nullptr;
    if (!controller) return false;
    tool->PlaceOnFreeSpot(controller, module->transform()->position());
    tool->Select(controller);
    // Copy() set the marks while the new module still stood on the original; it has been moved
    // since, so they are judged again.
    furniture->UpdateMarks();
    return true;
}

bool InteriorModuleBar::RemoveSelected() {
    ModuleController* module = Selected();
    if (!module) return false;
    tool->Remove(module);
    return true;
}

InteriorModuleBar* MakeInteriorModuleBar(engine::Transform* area, ModulePlacement* tool,
                                         InteriorFurniture* furniture) {
    // A clear row the width of the band: only its card takes pointers.
    engine::GameObject* row = ui::CreateUIObject("ModuleActionsRow", area);
    Arrange(row, 0.0f, {16.0f, 16.0f, 10.0f, 0.0f}, ui::TextAnchor::UpperLeft);
    engine::GameObject* card = ui::CreateUIObject("ModuleActions", row->transform());
    card->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = engine::Color(1.0f, 1.0f, 1.0f, 0.96f);
    });
    Arrange(card, 10.0f, {10.0f, 10.0f, 8.0f, 8.0f});
    // The bar sits on the row, which stays active, and not on the card, which it switches off
    // itself.
    auto* bar = row->AddComponent<InteriorModuleBar>([&](InteriorModuleBar& b) {
        b.tool = tool;
        b.furniture = furniture;
        b.card = card;
        b.turn = MakeButton(card->transform(), "TurnButton", "Turn");
        b.copy = MakeButton(card->transform(), "CopyButton", "Copy");
        b.remove = MakeButton(card->transform(), "RemoveButton", "Remove");
    });
    card->SetActive(false);
    return bar;
}

}  // namespace Tovrin
