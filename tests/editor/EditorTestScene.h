/*
 * Sets up a small plan editor and drives it through injected mouse and key input, so tests act on
 * controllers as a user would. Plan positions go through the camera to screen pixels, and a
 * stepped frame lets the scene react. Points can also be placed directly through the grid, and a
 * probe records the events a controller raises. The controller's static callbacks are shared by
 * all tests, so they are cleared before and after each one.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EditorTemplates.h"
#include "editor/ControlPoint.h"
#include "editor/ControlPointsController.h"
#include "editor/Grid.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextLabel.h"

namespace editortest {

using Corvane::Designer::ControlPoint;
using Corvane::Designer::ControlPointsController;
using Corvane::Designer::Grid;
using engine::Application;
using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

// A fixed step keeps event times repeatable: 20 frames are 0.4 s.
constexpr float kDt = 0.02f;

inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// Records what a controller tells its drawer, with the time of each change event.
struct EventProbe {
    std::vector<float> changedAt;
    int pathChanged = 0;
    std::vector<bool> drawModeRequests;
    // The handlers capture this, so the probe must stay alive and in place while the controller
    // can still raise events.
    explicit EventProbe(ControlPointsController* c) {
        c->OnControlPointsChanged.Add([this] { changedAt.push_back(engine::Time::time); });
        c->OnPathChanged.Add([this] { ++pathChanged; });
        c->OnRequestDrawMode.Add([this](bool v) { drawModeRequests.push_back(v); });
    }
};

// A top camera over a ground collider, the shipped 0.1 m grid and one room controller. The
// 800 x 800 screen shows x and z from -10 to 10: 40 pixels a metre, the origin in the middle.
class EditorScene : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        ResetLinks();
        Input::SetScreenSize(800, 800);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
        cam->transform()->SetPosition({0.0f, 20.0f, 0.0f});
        // Looking straight down with +z as up puts +x to the right, so x = 4 lands at pixel 400 +
        // 4 * 40 = 560.
        cam->transform()->SetRotation(engine::LookRotation({0, -1, 0}, {0, 0, 1}));
        ground = GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
        ground->size = {100.0f, 0.1f, 100.0f};
        // Half the 0.1 thickness below zero puts the top face at y = 0, the height of the plan.
        ground->center = {0.0f, -0.05f, 0.0f};
        grid = GameObject::Create("Grid")->AddComponent<Grid>();
        grid->ApplySceneDefaults();
        room = MakeController("Room", true);
        Step();
    }
    void TearDown() override {
        Application::Reset();
        ResetLinks();
    }
    // Tests store lambdas here that capture the fixture or their own locals; one left set could be
    // called after those are gone. A new static callback needs its line here too.
    static void ResetLinks() {
        ControlPointsController::roomControllers = nullptr;
        ControlPointsController::activeMenuItemCount = nullptr;
        ControlPointsController::showPointInfoPopup = nullptr;
        ControlPointsController::showAreaInfoPopup = nullptr;
        ControlPointsController::hideInfoPopup = nullptr;
        ControlPointsController::showLengthField = nullptr;
    }

    // A room-like item (outline, labels, grid snapping) or an opening group (wall snapping,
    // width lines).
    static ControlPointsController* MakeController(const std::string& name, bool isRoom) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::LineRenderer>();
        return go->AddComponent<ControlPointsController>([&](ControlPointsController& c) {
            c.prefabPoint = Tovrin::ControlPointTemplate();
            c.randomColors = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};
            c.snapToGrid = true;
            c.snapToPathLines = !isRoom;
            c.drawPath = isRoom;
            c.drawWidth = !isRoom;
            // The width line is centred on the opening: a door at x = 2 facing +x runs from 2.45
            // to 1.55.
            c.width = isRoom ? 0.0f : 0.9f;
        });
    }

    static void Step(int frames = 1) { Application::StepFrames(frames, kDt); }

    Vector2 Screen(float x, float z) const {
        Vector3 s = camera->WorldToScreenPoint({x, 0.0f, z});
        return {s.x, s.y};
    }
    // Buttons keep their state, so between a press and a release this drags.
    void MoveTo(float x, float z) {
        Input::InjectMousePosition(Screen(x, z));
        Step();
    }
    // Press and release of a mouse button over a plan position, one frame each.
    void Click(float x, float z, int button = 0) {
        Input::InjectMousePosition(Screen(x, z));
        Input::InjectMouseButton(button, true);
        // Without this frame the button would be down and up again before the scene saw the press.
        Step();
        Input::InjectMouseButton(button, false);
        Step();
    }
    void AltClick(float x, float z) {
        Input::InjectKey(engine::KeyCode::LeftAlt, true);
        Click(x, z);
        // Alt stays held through press and release; the extra frame lets its release register
        // before the next click.
        Input::InjectKey(engine::KeyCode::LeftAlt, false);
        Step();
    }
    // Points of a controller, put directly at world positions (no input involved).
    void Place(ControlPointsController* c, const std::vector<Vector3>& at) {
        for (const Vector3& p : at) {
            // The grid maps its 50 m span to 0..1 with the origin at 0.5, so (4, 0, 3) becomes
            // (0.58, 0.56). Points add to those already there, and tests that need the room
            // rebuilt raise OnControlPointsChanged themselves.
            Vector2 n = grid->GetNormalizedPosition(p);
            c->CreateControlPointBasedOnNormalizedPosition({n.x, n.y, 0.0f}, false, c->globalIndex,
                                                           false);
        }
    }
    static std::vector<Vector3> Positions(ControlPointsController* c) {
        return c->GetPointsWorldPositionList();
    }
    static std::string LabelOf(ControlPoint* p) {
        // A missing or hidden label reads as empty, so an empty result does not tell hidden from
        // blank.
        if (!p->canvas || !p->canvas->gameObject()->activeInHierarchy()) return "";
        return p->label->text;
    }

    // These point into the scene and are not to be used once TearDown has reset it.
    engine::Camera* camera = nullptr;
    engine::BoxCollider* ground = nullptr;
    Grid* grid = nullptr;
    ControlPointsController* room = nullptr;
};

}  // namespace editortest
