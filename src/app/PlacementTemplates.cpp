/*
 * Sets up the interior scene's placement tool and the two hooks that link it to the module
 * templates. A module template calls the first hook at the end of each copy, which gives the copy
 * its controller; the second hook takes a module that was put down, moves it to a free spot and
 * selects it. The joint helpers build the same three named joints for a box-shaped module given by
 * width and depth.
 */
#include "app/PlacementTemplates.h"

#include <memory>

#include "core/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "interior/Join.h"
#include "interior/ModuleController.h"
#include "interior/ModulePlacementHooks.h"

namespace Tovrin {

using Corvane::Designer::Layers;

ModulePlacement* AddModulePlacement(engine::Transform* parent, engine::Camera* camera) {
    // The hooks are static and shared by every template. A module copied before this call is not
    // prepared and so gets no ModuleController from here.
    ModulePlacementHooks::prepareModule = &PrepareModule;
    ModulePlacementHooks::modulePlaced = &ModulePlaced;
    engine::GameObject* go = engine::GameObject::Create("ModulePlacement", parent);
    return go->AddComponent<ModulePlacement>([&](ModulePlacement& tool) {
        tool.viewCamera = camera;
        tool.wallMask = Layers::WallMask;
        tool.jointMask = Layers::JoinMask;
        tool.wallDetectionRadius = 0.5f;
        tool.jointDetectionRadius = 0.3f;
        tool.gridStep = 0.05f;
        tool.ghostAlpha = 0.45f;
        tool.ghostMaterial = std::make_shared<engine::Material>("Ghost");
        tool.ghostMaterial->renderMode = engine::Material::RenderMode::Transparent;
    });
}

void PrepareModule(engine::GameObject* module) {
    // Both this check and the one for Join let a module be prepared twice, or come with its parts
    // already on it, without getting a second component.
    if (!module->GetComponent<Corvane::Designer::ModuleController>())
        module->AddComponent<Corvane::Designer::ModuleController>();
    for (const char* name : {"LJoint", "RJoint", "FJoint"})
        if (engine::Transform* joint = module->transform()->Find(name))
            if (!joint->GetComponent<Corvane::Designer::Join>())
                joint->gameObject()->AddComponent<Corvane::Designer::Join>();
}

void ModulePlaced(engine::GameObject* module) {
    ModulePlacement* tool = ModulePlacement::instance.get();
    auto* controller = module->GetComponent<Corvane::Designer::ModuleController>();
    // Without a tool in the scene, or on a module that was never prepared, the module stays where
    // it is and the selection is left alone.
    if (!tool || !controller) return;
    tool->PlaceOnFreeSpot(controller, module->transform()->position());
    tool->Select(controller);
}

engine::GameObject* AddModuleJoint(engine::Transform* module, const std::string& name,
                                   engine::Vector3 localPosition) {
    engine::GameObject* joint = engine::GameObject::Create(name, module);
    joint->layer = Layers::JoinNumber;
    joint->transform()->localPosition = localPosition;
    joint->AddComponent<Corvane::Designer::Join>();
    joint->AddComponent<engine::SphereCollider>(
        [](engine::SphereCollider& s) { s.radius = 0.05f; });
    return joint;
}

void AddModuleJoints(engine::Transform* module, float width, float depth) {
    // A module 0.6 wide and 0.4 deep gets joints at (-0.3, 0, -0.2), (0.3, 0, -0.2) and (0, 0,
    // 0.2).
    AddModuleJoint(module, "LJoint", {-width / 2, 0.0f, -depth / 2});
    AddModuleJoint(module, "RJoint", {width / 2, 0.0f, -depth / 2});
    AddModuleJoint(module, "FJoint", {0.0f, 0.0f, depth / 2});
}

}  // namespace Tovrin
