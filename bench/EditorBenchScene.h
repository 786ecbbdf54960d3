#pragma once

#include <string>
#include <vector>

#include "app/EditorTemplates.h"
#include "editor/ControlPointsController.h"
#include "editor/Grid.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace Tovrin::bench {

// The editor's view of a plan: a camera straight down over a 40 x 15 m area, the ground the
// pointer ray hits, and the snapping grid.
inline engine::Camera* MakeTopPlanScene() {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 20.0f;
    cam->transform()->SetPosition({20.0f, 30.0f, 7.5f});
    cam->transform()->SetRotation(engine::LookRotation({0, -1, 0}, {0, 0, 1}));
    auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
    ground->size = {200.0f, 0.1f, 200.0f};
    ground->center = {0.0f, -0.05f, 0.0f};
    engine::GameObject::Create("Grid")
        ->AddComponent<Corvane::Designer::Grid>()
        ->ApplySceneDefaults();
    return camera;
}

// A drawn item's point controller, snapping to the grid.
inline Corvane::Designer::ControlPointsController* MakePoints(const std::string& name,
                                                              bool drawPath, bool isDrawing) {
    using Corvane::Designer::ControlPointsController;
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::LineRenderer>();
    return go->AddComponent<ControlPointsController>([&](ControlPointsController& c) {
        c.prefabPoint = ControlPointTemplate();
        c.randomColors = {engine::Color::white()};
        c.snapToGrid = true;
        c.drawPath = drawPath;
        c.isDrawing = isDrawing;
    });
}

// Points made at these plan positions, as when a stored item is loaded.
inline void Place(Corvane::Designer::ControlPointsController* c,
                  const std::vector<engine::Vector3>& at) {
    const Corvane::Designer::Grid* grid = Corvane::Designer::ControlPointsController::GetGrid();
    for (const engine::Vector3& p : at) {
        auto n = grid->GetNormalizedPosition(p);
        c->CreateControlPointBasedOnNormalizedPosition({n.x, n.y, 0.0f}, false, c->globalIndex,
                                                       false);
    }
}

}  // namespace Tovrin::bench
