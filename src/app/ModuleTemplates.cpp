/*
 * Builds furniture templates out of the starter module meshes and registers them with the engine's
 * resources. A template is a name plus a function that makes one copy under a given parent; the
 * registration call makes one for each starter module. The first copy of a module splits its draft
 * into one mesh and one material per colour and stores them in a static map by module name, and
 * later copies fetch them from there. A copy gets its parts, box collider and joints first, and
 * goes through the placement hook last.
 */
#include "app/ModuleTemplates.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/Layers.h"
#include "core/RCSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "interior/Join.h"
#include "interior/ModuleMeshes.h"
#include "interior/ModulePlacementHooks.h"

namespace Tovrin {

namespace {

using Corvane::Designer::Layers;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// A joint catches neighbours within the placement tool's radius, not by its own size.
constexpr float kJointRadius = 0.05f;

// A module's parts, one mesh and one material per colour of its draft: meshes draw in their
// material's colour. Made once, shared by every copy.
struct Part {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};

// Splits a draft by colour with a linear search, so parts come out in the order in which their
// colours first appear, and "Part0" has the colour of the first triangle. A triangle counts wholly
// as the colour of its first vertex.
std::vector<Part> MakeParts(const ModuleMesh& module) {
    const engine::MeshDraft& d = module.draft;
    std::vector<std::pair<engine::Color, engine::MeshDraft>> byColour;
    for (size_t t = 0; t + 2 < d.triangles.size(); t += 3) {
        const engine::Color c = d.colors[d.triangles[t]];
        auto it = std::find_if(byColour.begin(), byColour.end(),
                               [&](const auto& entry) { return entry.first == c; });
        if (it == byColour.end()) it = byColour.insert(byColour.end(), {c, engine::MeshDraft()});
        engine::MeshDraft& part = it->second;
        // Vertices are copied per triangle and never shared, so the new indices simply follow on:
        // the second triangle of a colour starts at base 3 and gets 3, 4 and 5.
        const int base = part.vertexCount();
        for (int k = 0; k < 3; ++k) {
            const int v = d.triangles[t + k];
            part.vertices.push_back(d.vertices[v]);
            part.normals.push_back(d.normals[v]);
            part.uv.push_back(d.uv[v]);
            // The draft's own colour has moved to the part's material, so the vertices are left
            // white.
            part.colors.push_back(engine::Color::white());
            part.triangles.push_back(base + k);
        }
    }
    std::vector<Part> parts;
    for (auto& [colour, draft] : byColour) {
        auto material = std::make_shared<engine::Material>(module.prefab);
        material->color = colour;
        draft.name = module.prefab;
        parts.push_back({engine::ToMesh(std::move(draft)), std::move(material)});
    }
    return parts;
}

const std::vector<Part>& SharedParts(const ModuleMesh& module) {
    // Keyed by module name and never erased from, so the reference returned below stays valid:
    // std::map does not move its entries when others are added.
    static std::map<std::string, std::vector<Part>> parts;
    auto it = parts.find(module.prefab);
    if (it == parts.end()) it = parts.emplace(module.prefab, MakeParts(module)).first;
    return it->second;
}

void AddJoint(Transform* root, const char* name, const Vector3& position) {
    GameObject* joint = GameObject::Create(name, root);
    joint->layer = Layers::JoinNumber;
    joint->transform()->localPosition = position;
    joint->AddComponent<engine::SphereCollider>()->radius = kJointRadius;
    joint->AddComponent<Corvane::Designer::Join>();
}

}  // namespace

engine::Template ModuleTemplate(const std::string& prefab) {
    const ModuleMesh* module = FindStarterModule(prefab);
    if (!module) return {};
    // The function keeps the bare `module` pointer, so the mesh record has to outlive the template
    // and its copies are built from it on demand.
    return {
        prefab, [module](Transform* parent) {
            GameObject* root = GameObject::Create(module->prefab, parent);
            root->layer = Layers::ModuleNumber;
            const std::vector<Part>& parts = SharedParts(*module);
            for (size_t i = 0; i < parts.size(); ++i) {
                GameObject* part =
                    GameObject::Create("Part" + std::to_string(i), root->transform());
                part->layer = Layers::ModuleNumber;
                part->AddComponent<engine::MeshFilter>()->SetMesh(parts[i].mesh);
                part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(parts[i].material);
            }
            root->AddComponent<engine::BoxCollider>([&](engine::BoxCollider& box) {
                // Modules stand on their origin: a height of 0.8 puts the centre at 0.4, and the
                // box spans 0 to 0.8.
                box.center = {0.0f, module->size.y * 0.5f, 0.0f};
                box.size = module->size;
            });
            Transform* t = root->transform();
            AddJoint(t, "LJoint", LeftJointPosition(*module));
            AddJoint(t, "RJoint", RightJointPosition(*module));
            AddJoint(t, "FJoint", FrontJointPosition(*module));
            // Has to come after the joints, because PrepareModule looks them up by name among the
            // root's children. Without a hook the copy is returned as built.
            if (ModulePlacementHooks::prepareModule) ModulePlacementHooks::prepareModule(root);
            return root;
        }};
}

void RegisterModuleTemplates() {
    for (const ModuleMesh& module : StarterModules())
        engine::Resources::RegisterTemplate(
            Corvane::Designer::RCSettings::MODULES_FOLDER + module.prefab,
            ModuleTemplate(module.prefab));
}

}  // namespace Tovrin
