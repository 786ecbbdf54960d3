#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Corvane::Designer {

// One overlay for three kinds of feedback: a loading spinner, a message with an OK button and a
// prompt with OK and cancel. The first one in a scene is the instance; others remove themselves.
class RequestFeedback : public engine::Behaviour {
  public:
    using Action = std::function<void()>;

    static inline engine::Ref<RequestFeedback> instance;

    // Found by the names "LoadingImage", "Message" and "Prompt".
    engine::Ref<engine::Transform> loadingImage, message, prompt;
    engine::Ref<engine::ui::Text> messageTitle, messageBody;
    engine::Ref<engine::ui::Button> messageButton;
    engine::Ref<engine::ui::Text> promptMessageTitle, promptMessageBody;
    engine::Ref<engine::ui::Button> promptOkBtn;
    engine::Ref<engine::ui::Text> promptOkBtnTxt;
    engine::Ref<engine::ui::Button> promptCancelBtn;
    engine::Ref<engine::ui::Text> promptCancelBtnTxt;
    Action callback, callback2, callback3;

    void Awake() override;

    // Does nothing when no overlay exists.
    static void ShowLoading(bool show);
    void ShowMessage(bool show, const std::string& title, const std::string& msg, Action pcallback);
    void ShowPrompt(bool show, const std::string& title, const std::string& msg,
                    const std::string& okBtnText, const std::string& cancelBtnTxt,
                    Action pcallbackOk, Action pcallbackCancel);
    void OnClickOK();
    void OnClickPromptOK();
    void OnClickPromptCancel();

  private:
    void Loading(bool show);
    engine::Coroutine Spin();
    int spinner_ = 0;
};

}  // namespace Corvane::Designer
