#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class InputField;
class RectTransform;
}  // namespace engine::ui

namespace Tovrin {

// The start screen: the user's projects and the sample catalogue, each a row with its picture,
// and "New project", which asks for the project's name. Each choice leaves for the project
// editor with what it should open. A name that could change the folder a file goes to, an empty
// one and the name of an existing project are refused with an alert.
class StartScreen : public engine::Behaviour {
  public:
    static constexpr const char* kSceneName = "StartScreen";

    engine::Ref<engine::GameObject> nameDialog;
    engine::Ref<engine::ui::InputField> nameField;
    // Where the rows go.
    engine::Ref<engine::ui::RectTransform> projectList, sampleList;
    // Shown instead of the project rows while there are none.
    engine::Ref<engine::GameObject> noProjects;

    void Start() override;
    void LateUpdate() override;

    void ShowNewProject();
    void CloseNewProject();
    // False, with an alert, when the typed name is refused.
    bool CreateProject();
    void OpenProject(const std::string& name);
    void OpenSample(const std::string& name);

  private:
    void ListProjects();
    void ListSamples();
    void AddRow(engine::ui::RectTransform* list, const std::string& name,
                const std::string& pictureOf, bool sample);

    bool leaving_ = false;
};

}  // namespace Tovrin
