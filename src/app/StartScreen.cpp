#include "app/StartScreen.h"

#include "app/EditorRequest.h"
#include "app/EditorScene.h"
#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "core/RCSettings.h"
#include "data/SaveSystem.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/ProjectThumbnailCache.h"

namespace Tovrin {

namespace {

namespace ui = engine::ui;
using Corvane::Designer::AlertPopup;
using Corvane::Designer::ProjectThumbnailCache;
using Corvane::Designer::RCSettings;
using Corvane::Designer::SaveSystem;

constexpr const char* kJson = ".json";
constexpr float kRowHeight = 88.0f;
constexpr float kPicture = 72.0f;

SaveSystem Files() {
    return SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM);
}

std::string Stem(const std::string& file) {
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

void StartScreen::Start() {
    if (nameDialog) nameDialog->SetActive(false);
    ListProjects();
    ListSamples();
}

void StartScreen::LateUpdate() {
    // After the field took this frame's typing.
    if (nameDialog && nameDialog->activeSelf() &&
        engine::Input::GetKeyDown(engine::KeyCode::Return))
        CreateProject();
}

void StartScreen::ListProjects() {
    const auto names =
        Files()
            .ListFileItems(RCSettings::EXT_FLOORMAP_FOLDER, nullptr, std::string("*") + kJson)
            .list;
    for (const std::string& file : names) AddRow(projectList.get(), Stem(file), Stem(file), false);
    if (noProjects) noProjects->SetActive(names.empty());
}

void StartScreen::ListSamples() {
    for (const std::string& name : engine::Resources::List(RCSettings::EMBEDDED_FLOORMAP_FOLDER))
        AddRow(sampleList.get(), name, name, true);
}

void StartScreen::AddRow(ui::RectTransform* list, const std::string& name,
                         const std::string& pictureOf, bool sample) {
    if (!list) return;
    engine::GameObject* row = ui::CreateUIObject(name, list->transform());
    row->AddComponent<ui::Image>([](ui::Image& i) { i.color = Tovrin::viewer::kChip; });
    Arrange(row, 18.0f, {12.0f, 16.0f, 8.0f, 8.0f});
    row->AddComponent<ui::LayoutElement>()->preferredHeight = kRowHeight;
    engine::GameObject* picture = ui::CreateUIObject("Picture", row->transform());
    picture->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.preferredWidth = kPicture;
        e.preferredHeight = kPicture;
    });
    picture->AddComponent<ui::RawImage>([&](ui::RawImage& r) {
        r.texture = ProjectThumbnailCache::Shared().ForProject(pictureOf, "Floormap");
        r.raycastTarget = false;
    });
    Label(row->transform(), "Name", name, 22, Tovrin::viewer::kInk, ui::TextAnchor::MiddleLeft,
          true)
        ->raycastTarget = false;
    auto* button = row->AddComponent<ui::Button>();
    if (sample)
        button->onClick.Add([this, name] { OpenSample(name); }, this);
    else
        button->onClick.Add([this, name] { OpenProject(name); }, this);
}

void StartScreen::ShowNewProject() {
    if (!nameDialog) return;
    nameDialog->SetActive(true);
    if (ui::InputField* field = nameField.get()) {
        field->SetTextWithoutNotify("");
        if (ui::EventSystem* es = ui::EventSystem::current)
            es->SetSelectedGameObject(field->gameObject());
        field->ActivateInputField();
    }
}

void StartScreen::CloseNewProject() {
    if (nameField) nameField->DeactivateInputField();
    if (nameDialog) nameDialog->SetActive(false);
}

bool StartScreen::CreateProject() {
    const std::string name = nameField ? nameField->text() : std::string();
    if (!SaveSystem::IsValidName(name)) {
        AlertPopup::ShowAlert("InvalidName", "Choose another name",
                              "A project name cannot be empty, nor hold \"/\", \"\\\", \"..\" or "
                              "control characters.");
        return false;
    }
    if (Files().Exists(name, RCSettings::EXT_FLOORMAP_FOLDER, kJson)) {
        AlertPopup::ShowAlert("SameName", "Name already Exists", "Please try with different name!");
        return false;
    }
    CloseNewProject();
    if (leaving_) return true;
    leaving_ = true;
    EditorRequest::Pending() = {EditorRequest::Kind::NewProject, name, ""};
    engine::SceneManager::LoadScene(kEditorSceneName);
    return true;
}

void StartScreen::OpenProject(const std::string& name) {
    if (leaving_) return;
    leaving_ = true;
    EditorRequest::Pending() = {EditorRequest::Kind::OpenProject, name, ""};
    engine::SceneManager::LoadScene(kEditorSceneName);
}

void StartScreen::OpenSample(const std::string& name) {
    if (leaving_) return;
    const auto text =
        engine::Resources::LoadText(RCSettings::EMBEDDED_FLOORMAP_FOLDER + "/" + name);
    if (!text) {
        AlertPopup::ShowAlert("Error", "Error", "The sample \"" + name + "\" cannot be read.");
        return;
    }
    leaving_ = true;
    EditorRequest::Pending() = {EditorRequest::Kind::OpenSample, name, *text};
    engine::SceneManager::LoadScene(kEditorSceneName);
}

}  // namespace Tovrin
