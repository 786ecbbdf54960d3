#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace Tovrin {

// The furniture catalogue of the interior scene: a white panel along the right side under the
// top bar on a wide screen, a sheet along the bottom on a tall one, with the heading
// "Furniture" and, under each category's name, a grid of cards: the module's picture and its
// title ("Bed", "Sofa"). Categories without modules are left out, modules of an unknown category
// come last under "More". A card's press calls `pick` with the module's template name.
engine::GameObject* MakeInteriorCatalog(engine::Transform* canvas, float topInset,
                                        std::function<void(const std::string& prefab)> pick);

}  // namespace Tovrin
