#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class Transform;
namespace anim {
class Animator;
}
namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace Corvane::Designer {

// The application's one message box: a title, a text, an OK button and an optional cancel
// button. Popups are found again by name, so a second alert of the same kind reuses the first.
class AlertPopup : public engine::Behaviour {
  public:
    // Seconds between a button press (or Close) and the popup object going away.
    static constexpr float kCloseDelay = 0.5f;

    // Listeners run when OK is pressed; replaced by an empty event at every initialisation.
    engine::Event<> OnClickOKEvent;
    // Listeners run when cancel is pressed; replaced only when the cancel button is shown.
    engine::Event<> OnClickCancelEvent;
    bool showCancel = false;
    // Plays "FadeIn" and "Fade-out"; the animator on the popup's object when left empty.
    engine::Ref<engine::anim::Animator> anim;

    // Finds "AlertPopup_" + name or makes it from the "AlertPopup" template under `container`
    // (else under "PopupsContainer"), activates, initialises and opens it.
    static AlertPopup* ShowAlert(const std::string& name, const std::string& title,
                                 const std::string& content, bool showCancel = false,
                                 const std::string& cancelText = "",
                                 engine::Transform* container = nullptr);
    // Closes the popup "AlertPopup_" + name if there is one.
    static void ClosePopup(const std::string& name);

    // The plain popup: the four named parts, the fade states and this component, with a neutral
    // look. ShowAlert registers it when the app has not registered a template of its own.
    static engine::Template DefaultTemplate();

    void Awake() override;

    void InitTextValues(const std::string& pTitle, const std::string& pContent, bool showCancelBtn,
                        const std::string& cancelText, const std::string& okText);
    void OnClickOk();
    void OnClickCancel();
    void Open();
    // Fades out and destroys the popup kCloseDelay seconds later.
    void Close();
    void Center();

    // What the popup shows now.
    std::string TitleText() const;
    std::string ContentText() const;
    bool CancelShown() const;
    // Between Close and the destroy; a ShowAlert in that time takes the popup back.
    bool IsClosing() const { return closing_; }

  private:
    void FindParts();
    void Press(engine::Event<>& listeners);

    engine::Ref<engine::ui::Text> title_, content_;
    engine::Ref<engine::ui::Button> okBtn_, cancelBtn_;
    engine::Ref<engine::ui::CanvasGroup> group_;
    // Counts initialisations, so that a press whose listeners re-show this popup leaves it open.
    int generation_ = 0;
    bool closing_ = false;
};

}  // namespace Corvane::Designer
