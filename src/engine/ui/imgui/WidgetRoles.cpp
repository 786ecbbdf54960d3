/*
 * Walks the selectables once and gathers what each says about its graphics in a map keyed by
 * graphic. Entries appear on first mention with the default role, so one graphic can collect flags
 * from several branches.
 */
#include "engine/ui/imgui/WidgetRoles.h"

#include "engine/core/CastCache.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

std::unordered_map<const Graphic*, WidgetRole> CollectWidgetRoles() {
    std::unordered_map<const Graphic*, WidgetRole> roles;
    for (Selectable* s : Selectable::allSelectables()) {
        // Without an explicit target, the graphic on the control's own object counts as its
        // background.
        Graphic* target = s->targetGraphic ? s->targetGraphic.get() : s->GetComponent<Graphic>();
        if (target) {
            roles[target].tint = s->CurrentTint();
            roles[target].control = true;
        }
        if (auto* t = CachedCast<Toggle>(s); t && t->graphic) roles[t->graphic.get()].check = true;
        if (auto* sl = CachedCast<Slider>(s)) {
            // Marks all images under the slider first, the handle among them, so the handle's flag
            // has to be cleared afterwards.
            for (Image* img : sl->gameObject()->GetComponentsInChildren<Image>())
                roles[img].pill = true;
            if (sl->handleRect)
                if (auto* h = sl->handleRect->GetComponent<Graphic>()) {
                    roles[h].handle = true;
                    roles[h].pill = false;
                }
        }
        if (auto* f = CachedCast<InputField>(s); f && f->textComponent) {
            roles[f->textComponent.get()].fieldText = true;
            // A read-only field can have the focus but gets no caret.
            if (f->isFocused() && !f->readOnly) roles[f->textComponent.get()].caretOf = f;
        }
    }
    return roles;
}

}  // namespace engine::ui
