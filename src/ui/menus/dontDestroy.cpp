/*
 * The first object to reach Awake claims the static reference and persists; a later one destroys
 * itself and returns.
 */
#include "ui/menus/dontDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Tovrin {

void dontDestroy::Awake() {
    if (instance && instance.get() != this) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

}  // namespace Tovrin
