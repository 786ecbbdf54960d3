#pragma once

#include <string>

#include "core/GameEditorEvents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class InputField;
}  // namespace engine::ui

namespace Corvane::Designer::UI {
class UISaving;
}

class ProjectPenalSelection;

namespace Tovrin {

// The start screen: the project browser's panel, covering the project editor that its scene
// loads beneath it. It names new projects ("New project" in its bar or in the start wizard): a
// name that could change the folder a file goes to, an empty one and the name of an existing
// project are refused with an alert. Opened again from the editor, it shows the open project's
// name with "Save" and "Close" above the list.
class StartScreen : public engine::Behaviour {
  public:
    static constexpr const char* kSceneName = "StartScreen";

    engine::Ref<Corvane::Designer::UI::UISaving> browser;
    engine::Ref<engine::GameObject> nameDialog;
    engine::Ref<engine::ui::InputField> nameField;
    engine::Ref<ProjectPenalSelection> tabs;
    // Shown only while the screen is open over a project: its name with "Save", and "Close".
    engine::Ref<engine::GameObject> currentProject, closeButton;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ShowNewProject();
    void CloseNewProject();
    // False, with an alert, when the typed name is refused.
    bool CreateProject();
    void OpenProject(const std::string& name);
    // The screen over the editor's project, on its list of projects.
    void ShowProjects();
    void Close();

    // ShowProjects of the start screen beneath which the editor runs; false without one.
    static bool ShowProjectsOverEditor();
    // A project to open as soon as the editor beneath has arrived: the way back from another
    // scene to the project it came from.
    static std::string& OpenOnArrival();

  private:
    void OnRequestAction(Corvane::Events::GameEditorEvents::Action action, bool active);
    void ShowOverProject(bool on);

    // The name of a project being created, given to it once the browser has started it.
    std::string pendingName_;
    bool naming_ = false;
};

}  // namespace Tovrin
