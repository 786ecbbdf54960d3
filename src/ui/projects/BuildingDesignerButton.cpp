/*
 * Start falls back to this object's own button and adds an empty listener.
 */
#include "ui/projects/BuildingDesignerButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void BuildingDesignerButton::Start() {
    if (!btn) btn = GetComponent<engine::ui::Button>();
    if (btn) btn->onClick.Add([] {}, this);
}
