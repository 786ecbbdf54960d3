/*
 * Keeps the texture picker and the application controller in step. SetValues presses the button of
 * the controller's texture after the base class has set its values, and OnTextureChange stores a
 * new choice and requests a rebuild.
 */
#include "ui/menus/MyUIBuildingSettings.h"

#include "ui/menus/UIButton.h"

namespace Tovrin {

using Corvane::Designer::AppController;

void MyUIBuildingSettings::Awake() {
    instance = this;
    Connect(this);
}

void MyUIBuildingSettings::OnDestroy() {
    Disconnect();
}

void MyUIBuildingSettings::SetValues() {
    BuildingSettingsSliders::SetValues();
    const AppController* app = AppController::Instance;
    if (!app || !textureButtons) return;
    // A texture index from a file that names no set is left alone.
    const std::vector<engine::Ref<UIButton>> buttons = textureButtons();
    const int i = app->selectedTexture;
    if (i < 0 || i >= static_cast<int>(buttons.size()) || !buttons[i]) return;
    buttons[i]->ButtonClicked();
}

void MyUIBuildingSettings::OnTextureChange(int index) {
    AppController* app = EditableController();
    // With no editable controller, nothing is stored and no rebuild is requested.
    if (!app) return;
    app->selectedTexture = index;
    Events::OnRequestRebuildBuilding();
}

}  // namespace Tovrin
