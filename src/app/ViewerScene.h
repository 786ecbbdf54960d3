#pragma once

#include <string>

#include "data/FloorMapRecords.h"

namespace engine {
class Scene;
class GameObject;
class TouchCameraController;
}  // namespace engine

namespace Tovrin {

// The screen the app opens on until the editor exists: a plan (the shipped sample, or a plan file)
// built in 3D on a ground plane, under a sun with shadows, the touch camera around it, and a top
// bar with the title, the plan's name and the view buttons ("Top view", "3D view", "Reset
// camera").
inline constexpr const char* kViewerSceneName = "Viewer";
inline constexpr const char* kViewerSamplePlan = "EmbeddedFloorMaps/Family House";

struct ViewerObjects {
    engine::TouchCameraController* camera = nullptr;
    engine::GameObject* building = nullptr;
};

// Builds the viewer of `plan`, named `planName` in the top bar, into the active scene. Without a
// plan the building is missing and the rest of the screen is still there. Not for a scene's set-up
// function: building a plan needs the components' Awake at once, which scene loads defer.
ViewerObjects BuildViewerScene(const Corvane::Designer::DataModel::FloorMapV2* plan,
                               const std::string& planName);

}  // namespace Tovrin
