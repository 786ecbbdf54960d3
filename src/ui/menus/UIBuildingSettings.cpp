/*
 * Publishes the panel as `instance` and pairs Connect with Disconnect.
 */
#include "ui/menus/UIBuildingSettings.h"

namespace Corvane::Designer::UI {

void UIBuildingSettings::Awake() {
    instance = this;
    Connect(this);
}

void UIBuildingSettings::OnDestroy() {
    Disconnect();
}

}  // namespace Corvane::Designer::UI
