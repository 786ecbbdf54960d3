/*
 * Connects a picker button to the wall texture manager: when the button switches on, the object's
 * sibling index goes to SetTexture, and without a manager instance nothing happens.
 */
#include "building/ChangeWallTexture.h"

#include "building/MatiralManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/menus/UIButton.h"

namespace Corvane::Designer {

void ChangeWallTexture::Awake() {
    if (auto* button = GetComponent<Tovrin::UIButton>())
        button->OnEffectTrue.Add(this, &ChangeWallTexture::ChangeTexture);
}

void ChangeWallTexture::ChangeTexture() {
    if (MatiralManager* manager = MatiralManager::instance.get())
        manager->SetTexture(transform()->GetSiblingIndex());
}

}  // namespace Corvane::Designer
