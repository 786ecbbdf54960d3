#include "ui/projects/AlertPopup.h"

#include "engine/core/GameObject.h"

namespace Corvane::Designer {

// Provisional: keeps the texts on the component until the popup template with its labels and
// buttons exists.
AlertPopup* AlertPopup::ShowAlert(const std::string& name, const std::string& title,
                                  const std::string& content, bool showCancel,
                                  const std::string& cancelText, engine::Transform* container) {
    const std::string objectName = "AlertPopup_" + name;
    engine::GameObject* go = engine::GameObject::Find(objectName);
    AlertPopup* popup = go ? go->GetComponent<AlertPopup>() : nullptr;
    if (!popup) {
        if (!container) {
            engine::GameObject* holder = engine::GameObject::Find("PopupsContainer");
            if (holder) container = holder->transform();
        }
        go = engine::GameObject::Create(objectName, container);
        popup = go->AddComponent<AlertPopup>();
    }
    go->SetActive(true);
    popup->InitTextValues(title, content, showCancel, cancelText, "");
    popup->Open();
    return popup;
}

void AlertPopup::ClosePopup(const std::string& name) {
    if (auto* go = engine::GameObject::Find("AlertPopup_" + name))
        if (auto* popup = go->GetComponent<AlertPopup>()) popup->Close();
}

void AlertPopup::InitTextValues(const std::string& pTitle, const std::string& pContent,
                                bool showCancelBtn, const std::string&, const std::string&) {
    title_ = pTitle;
    content_ = pContent;
    showCancel = showCancelBtn;
    if (showCancel) OnClickCancelEvent.Clear();
    OnClickOKEvent.Clear();
}

void AlertPopup::OnClickOk() {
    OnClickOKEvent.Invoke();
    Close();
}

void AlertPopup::OnClickCancel() {
    OnClickCancelEvent.Invoke();
    Close();
}

void AlertPopup::Open() {}

void AlertPopup::Close() { engine::Destroy(gameObject(), 0.5f); }

void AlertPopup::Center() {}

std::string AlertPopup::TitleText() const { return title_; }
std::string AlertPopup::ContentText() const { return content_; }
bool AlertPopup::CancelShown() const { return showCancel; }

}  // namespace Corvane::Designer
