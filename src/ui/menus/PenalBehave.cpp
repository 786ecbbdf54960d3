/*
 * Applies the plain effect at once by activating or deactivating the object, without the times or
 * eases.
 */
#include "ui/menus/PenalBehave.h"

#include "engine/core/GameObject.h"

namespace Tovrin {

void PenalBehave::OnStatusTrue() {
    gameObject()->SetActive(true);
}

void PenalBehave::OnStatusFalse() {
    gameObject()->SetActive(false);
}

}  // namespace Tovrin
