#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/geometry/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Base of everything drawn. Disabled renderers (SetEnabled(false)) and renderers of inactive
// objects are not drawn.
class Renderer : public Behaviour {
  public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // First material, or null.
    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        if (sharedMaterials.empty())
            sharedMaterials.push_back(std::move(m));
        else
            sharedMaterials.front() = std::move(m);
        ownsMaterial_ = false;
    }
    // This renderer's own copy of the first material, made on the first call (later changes of
    // the shared one no longer reach it). Null when there is no material.
    std::shared_ptr<Material> material() {
        if (sharedMaterials.empty() || !sharedMaterials.front()) return nullptr;
        if (!ownsMaterial_) {
            sharedMaterials.front() = std::make_shared<Material>(*sharedMaterials.front());
            ownsMaterial_ = true;
        }
        return sharedMaterials.front();
    }
    void SetMaterial(std::shared_ptr<Material> m) {
        SetSharedMaterial(std::move(m));
        ownsMaterial_ = true;
    }

    // World-space box of what is drawn (zero box at the object's position when nothing).
    virtual Bounds bounds() const = 0;

  private:
    bool ownsMaterial_ = false;
};

}  // namespace engine
