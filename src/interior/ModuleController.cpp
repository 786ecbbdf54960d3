/*
 * Removes a module's helper children at start, except in the scene where modules are authored, and
 * turns its stored Euler angles into a rotation.
 */
#include "interior/ModuleController.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Corvane::Designer {

namespace {
// The scene where modules are authored, which needs their helper children.
const std::string kLevelEditorScene = "LevelEditor";
}  // namespace

void ModuleController::Start() {
    OutlineHandler::Start();
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    // With no active scene the helpers go as well.
    if (active && active->name == kLevelEditorScene) return;
    // Collected first and destroyed afterwards, because an immediate destroy shifts the child
    // indices the loop counts on.
    std::vector<engine::GameObject*> helpers;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        if (child->name == "remove") helpers.push_back(child);
    }
    for (engine::GameObject* child : helpers) engine::DestroyImmediate(child);
}

engine::Quaternion ModuleController::GetInitRotation() const {
    return engine::Euler(initRotation);
}

}  // namespace Corvane::Designer
