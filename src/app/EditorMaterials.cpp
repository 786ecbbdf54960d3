/*
 * Applies default materials below root every frame, so later meshes get them too.
 */
#include "app/EditorMaterials.h"

#include "engine/render/MaterialLibrary.h"

namespace Tovrin {

void EditorMaterials::LateUpdate() {
    if (root) engine::MaterialLibrary::ApplyDefaults(root.get());
}

}  // namespace Tovrin
