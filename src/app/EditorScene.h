#pragma once

#include <string>

namespace engine {
class TouchCameraController;
}

namespace Corvane::Designer {
class FloorMapSerializer;
}

namespace Tovrin {

class EditorPlanFile;

// The plan editor: the plan seen from above over the snapping grid, drawn with one finger or the
// left button while two fingers or the right button move the view; the live building that
// rebuilds rooms, shell and roof as the plan changes; the floor-map menu, the point panel and
// the delete button of a selected point; and a top bar with the plan's name, the view switch and
// "Save".
inline constexpr const char* kEditorSceneName = "FloorMapEditor";

struct EditorObjects {
    engine::TouchCameraController* camera = nullptr;
    Corvane::Designer::FloorMapSerializer* serializer = nullptr;
    EditorPlanFile* file = nullptr;
};

// Builds the editor into the active scene and opens the plan file at `planPath` in it (a new
// plan when there is no such file). Not for a scene's set-up function: opening the plan needs the
// components' Awake at once, which scene loads defer.
EditorObjects BuildEditorScene(const std::string& planPath);
// The editor of the app's projects: the plan editor with the floors menu, the way to the project
// browser and the way back to the start screen (Escape). It lies beneath the start screen, whose
// browser opens the projects into it. Builds into the active scene as BuildEditorScene does.
EditorObjects BuildProjectEditorScene();

}  // namespace Tovrin
