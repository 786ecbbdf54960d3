/*
 * Drives one overlay with three faces: a loading spinner, a message with one button and a prompt
 * with two. Awake registers the single instance and hides everything, and the static ShowLoading
 * reaches the overlay through it. Showing a message or prompt stores its callbacks and connects
 * its buttons. A click hides the overlay, disconnects its handler and only then runs the callback,
 * so the callback may show the overlay again.
 */
#include "ui/projects/RequestFeedback.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Corvane::Designer {

namespace {

// The first match is kept, and the root itself does not count even if it bears the name.
engine::Transform* FindBelow(engine::GameObject* root, const std::string& name) {
    engine::Transform* found = nullptr;
    root->Walk([&](const engine::GameObject* go) {
        if (found) return false;
        if (go != root && go->name == name) found = go->transform();
        return !found;
    });
    return found;
}

void SetActive(const engine::Ref<engine::Transform>& t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// Connects `handler` to the button once, however often the overlay is shown.
void Connect(const engine::Ref<engine::ui::Button>& button, RequestFeedback* owner,
             void (RequestFeedback::*handler)()) {
    if (!button) return;
    button->onClick.Remove(owner, handler);
    button->onClick.Add(owner, handler);
}

void Disconnect(const engine::Ref<engine::ui::Button>& button, RequestFeedback* owner,
                void (RequestFeedback::*handler)()) {
    if (button) button->onClick.Remove(owner, handler);
}

// The callback is taken out before it runs, so that a callback that shows the overlay again
// keeps the callback it gives.
void RunOnce(RequestFeedback::Action& slot) {
    RequestFeedback::Action fn = std::exchange(slot, nullptr);
    if (fn) fn();
}

}  // namespace

void RequestFeedback::Awake() {
    // A second overlay destroys itself before it can take over `instance` or hide anything.
    if (instance && instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    if (auto* rt = GetComponent<engine::ui::RectTransform>()) rt->anchoredPosition = {0.0f, 0.0f};
    // References that are already set win; the search by name only fills the gaps.
    if (!loadingImage) loadingImage = FindBelow(gameObject(), "LoadingImage");
    if (!message) message = FindBelow(gameObject(), "Message");
    if (!prompt) prompt = FindBelow(gameObject(), "Prompt");
    SetActive(message, false);
    SetActive(prompt, false);
    gameObject()->SetActive(false);
}

void RequestFeedback::ShowLoading(bool show) {
    if (instance) instance->Loading(show);
}

// Message and prompt go off whichever way `show` is, which lets OnClickOK close its message
// through ShowLoading(false).
void RequestFeedback::Loading(bool show) {
    gameObject()->SetActive(show);
    SetActive(message, false);
    SetActive(prompt, false);
    // The old spinner is stopped first, as two running at once would turn the image twice as fast;
    // 0 stands for none.
    if (spinner_) StopCoroutine(spinner_);
    spinner_ = show ? StartCoroutine(Spin()) : 0;
}

engine::Coroutine RequestFeedback::Spin() {
    for (;;) {
        co_await engine::WaitForSeconds{0.1f};
        if (loadingImage)
            loadingImage->localRotation =
                loadingImage->localRotation * engine::AngleAxis(-45.0f, engine::Vec3::forward);
    }
}

void RequestFeedback::ShowMessage(bool show, const std::string& title, const std::string& msg,
                                  Action pcallback) {
    gameObject()->SetActive(show);
    SetActive(message, show);
    // Replaces a callback still waiting without running it, even when `show` is false.
    callback = std::move(pcallback);
    SetText(messageTitle, title);
    SetText(messageBody, msg);
    Connect(messageButton, this, &RequestFeedback::OnClickOK);
}

void RequestFeedback::OnClickOK() {
    ShowLoading(false);
    if (!callback) return;
    // Must come before the callback runs: a callback that shows a new message connects this
    // handler again, and disconnecting afterwards would leave that message with a dead button.
    Disconnect(messageButton, this, &RequestFeedback::OnClickOK);
    RunOnce(callback);
}

// Both callbacks are replaced together, so an answer not chosen last time cannot carry over into
// this prompt.
void RequestFeedback::ShowPrompt(bool show, const std::string& title, const std::string& msg,
                                 const std::string& okBtnText, const std::string& cancelBtnTxt,
                                 Action pcallbackOk, Action pcallbackCancel) {
    gameObject()->SetActive(show);
    SetActive(prompt, show);
    callback2 = std::move(pcallbackOk);
    callback3 = std::move(pcallbackCancel);
    SetText(promptMessageTitle, title);
    SetText(promptMessageBody, msg);
    SetText(promptOkBtnTxt, okBtnText);
    SetText(promptCancelBtnTxt, cancelBtnTxt);
    Connect(promptOkBtn, this, &RequestFeedback::OnClickPromptOK);
    Connect(promptCancelBtn, this, &RequestFeedback::OnClickPromptCancel);
}

void RequestFeedback::OnClickPromptOK() {
    // Hiding comes before the callback, or a prompt that the callback opens would be hidden at
    // once.
    gameObject()->SetActive(false);
    Disconnect(promptOkBtn, this, &RequestFeedback::OnClickPromptOK);
    RunOnce(callback2);
}

// Only the cancel callback is taken out and run; the one for OK stays stored, unrun, until the
// next ShowPrompt overwrites it.
void RequestFeedback::OnClickPromptCancel() {
    gameObject()->SetActive(false);
    Disconnect(promptCancelBtn, this, &RequestFeedback::OnClickPromptCancel);
    RunOnce(callback3);
}

}  // namespace Corvane::Designer
