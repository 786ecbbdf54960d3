#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"

namespace Corvane::Designer {

// Gives an object an outline that can be switched on and off, and a see-through ghost look that
// can be undone, without changing the object: its renderers' own materials are kept aside at
// start-up and put back by Unghost. Subclasses that extend Start or OnDestroy call these first.
class OutlineHandler : public engine::Behaviour {
  public:
    // Each renderer's own material by its object's name; the first renderer of a name wins.
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
    // One per renderer object, in renderer order.
    std::vector<engine::Ref<engine::Outline>> outlines;
    // Mesh renderers of the object and its active descendants.
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    bool showingOutlines = false;

    void Start() override;
    void OnDestroy() override;

    // The colour index is accepted for callers that pick one; every outline has the same look.
    void ShowOutline(bool show, int colorIndex);
    // Every renderer shows `transparentMaterial` in white with `alpha`; the material itself is
    // left as it is (the renderers share a tinted copy of it).
    void Ghost(const std::shared_ptr<engine::Material>& transparentMaterial, float alpha);
    void Unghost();
};

}  // namespace Corvane::Designer
