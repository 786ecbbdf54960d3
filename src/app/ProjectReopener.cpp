#include "app/ProjectReopener.h"

#include "app/StartScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "ui/projects/UISaving.h"

namespace Tovrin {

namespace {
// The browser lists its projects and the editor beneath wakes in the frames after the load.
constexpr int kSettleFrames = 2;
}  // namespace

void ProjectReopener::ReturnTo(const std::string& project) {
    engine::GameObject* go = engine::GameObject::Create("ProjectReopener");
    engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<ProjectReopener>()->project = project;
    engine::SceneManager::LoadScene(0);
}

void ProjectReopener::Update() {
    StartScreen* screen = engine::FindObjectOfType<StartScreen>();
    if (screen && Corvane::Designer::UI::UISaving::instance) {
        if (++framesWithBrowser_ >= kSettleFrames) {
            screen->OpenProject(project);
            engine::Destroy(gameObject());
        }
        return;
    }
    if (--framesLeft_ <= 0) engine::Destroy(gameObject());
}

}  // namespace Tovrin
