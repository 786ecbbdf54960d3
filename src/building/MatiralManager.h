#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace Tovrin {
class UIButton;
}

namespace Corvane::Designer {

// One choice of the wall texture picker.
struct textureBundle {
    std::string name;
    std::shared_ptr<engine::Texture2D> albido;
    std::shared_ptr<engine::Texture2D> normalMap;
    std::shared_ptr<engine::Texture2D> textureIcon;
    // Made by the manager when it builds the picker.
    engine::Ref<Tovrin::UIButton> button;
};

// The wall texture picker: one TextureButton per bundle under Container, in bundle order, and
// the shared wall material whose pictures a choice swaps, so every wall using it changes at once.
class MatiralManager : public engine::Behaviour {
  public:
    static inline engine::Ref<MatiralManager> instance;

    std::shared_ptr<engine::Material> textureMati;
    std::shared_ptr<engine::Material> roofMati;
    std::vector<textureBundle> textureBundles;
    engine::Template TextureButton;
    engine::Ref<engine::Transform> Container;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Sets the application controller's selectedTexture and the material's "_BaseMap" and
    // "_BumpMap"; an index that names no bundle changes nothing.
    void SetTexture(int i);
    // The picker buttons, in bundle order (empty entries for buttons not made).
    std::vector<engine::Ref<Tovrin::UIButton>> Buttons() const;
};

}  // namespace Corvane::Designer
