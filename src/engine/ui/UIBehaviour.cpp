/*
 * Gives a UI object its RectTransform on waking and looks it up on request.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void UIBehaviour::Awake() {
    EnsureRectTransform(gameObject());
}

RectTransform* UIBehaviour::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace engine::ui
