#include "ui/projects/UISaving.h"

#include "engine/core/Scene.h"

namespace Corvane::Designer::UI {

void UISaving::Awake() {
    instance = this;
}

void UISaving::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UISaving::SaveAndExitToScene(const std::string& sceneName) {
    engine::SceneManager::LoadScene(sceneName);
}

}  // namespace Corvane::Designer::UI
