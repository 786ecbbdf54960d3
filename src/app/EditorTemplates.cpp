#include "app/EditorTemplates.h"

#include "editor/ControlPoint.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"

namespace Tovrin {

using Corvane::Designer::ControlPoint;
using engine::GameObject;
using engine::Transform;

namespace {
constexpr float MarkerRadius = 0.12f;
constexpr float PickRadius = 0.3f;
}  // namespace

engine::Template ControlPointTemplate() {
    return {"ControlPoint", [](Transform* parent) {
                GameObject* go = GameObject::Create("ControlPoint", parent);
                static const auto marker =
                    engine::ToMesh(engine::MeshDraft::Cylinder(MarkerRadius, 24, 0.02f));
                go->AddComponent<engine::MeshFilter>()->SetMesh(marker);
                auto* mr = go->AddComponent<engine::MeshRenderer>();
                mr->shadowCastingMode = engine::ShadowCastingMode::Off;
                mr->receiveShadows = false;
                auto normal = engine::MaterialLibrary::Get("Materials/Point");
                mr->SetSharedMaterial(normal);
                go->AddComponent<engine::SphereCollider>()->radius = PickRadius;

                GameObject* canvas = GameObject::Create("Canvas", go->transform());
                GameObject* labelObject = GameObject::Create("Label", canvas->transform());
                auto* label = labelObject->AddComponent<engine::TextLabel>();
                label->fontSize = 0.25f;
                label->text = "";
                go->AddComponent<ControlPoint>([&](ControlPoint& cp) {
                    cp.normalMaterial = normal;
                    cp.ghostMaterial = engine::MaterialLibrary::Get("Materials/PointGhost");
                    cp.selectionMaterial = engine::MaterialLibrary::Get("Materials/PointSelected");
                    cp.label = label;
                    cp.canvas = canvas->transform();
                });
                return go;
            }};
}

void RegisterEditorTemplates() {
    engine::Resources::RegisterTemplate("Editor/ControlPoint_Prefab", ControlPointTemplate());
}

}  // namespace Tovrin
