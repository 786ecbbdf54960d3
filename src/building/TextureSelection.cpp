/*
 * Hands the same shared material to the renderers of objects tagged "Wall"; room texture settings
 * are not updated, so the change is not recorded there.
 */
#include "building/TextureSelection.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane::Designer {

void TextureSelection::ChangeTexture(const std::shared_ptr<engine::Material>& material) {
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Wall"))
        if (auto* renderer = go->GetComponent<engine::MeshRenderer>())
            renderer->SetSharedMaterial(material);
}

}  // namespace Corvane::Designer
