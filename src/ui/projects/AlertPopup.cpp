/*
 * Builds, shows and closes named message boxes. ShowAlert finds or instantiates the popup, then
 * runs InitTextValues, which fills the parts and connects the buttons, and Open, which fades it
 * in. A button press goes through Press, which runs the caller's listeners and then Close, which
 * fades out and destroys the object after a delay. Two fields tie these steps together: closing_
 * blocks presses during the fade and lets Open cancel the destroy, while generation_ tells Press
 * whether its listeners showed the popup again.
 */
#include "ui/projects/AlertPopup.h"

#include <optional>

#include "engine/anim/Animator.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Corvane::Designer {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
namespace ui = engine::ui;

const char* const kTemplatePath = "AlertPopup";
const char* const kContainerName = "PopupsContainer";
const char* const kFadeIn = "FadeIn";
const char* const kFadeOut = "Fade-out";

// The template may nest its parts in panels, so they are looked up anywhere below the root.
GameObject* FindBelow(const GameObject* root, const std::string& name) {
    GameObject* found = nullptr;
    root->Walk([&](const GameObject* go) {
        // The first match wins: once found is set, later objects can't replace it. The root itself
        // is not a candidate.
        if (found) return false;
        if (go != root && go->name == name) found = const_cast<GameObject*>(go);
        return !found;
    });
    return found;
}

template <class T>
T* PartBelow(const GameObject* root, const std::string& name) {
    GameObject* go = FindBelow(root, name);
    // Null both when no object has the name and when the object lacks the component, so callers
    // need a single check.
    return go ? go->GetComponent<T>() : nullptr;
}

// A button shows its label twice, plain and highlighted; a new label replaces both.
void SetButtonLabels(ui::Button* button, const std::string& label) {
    if (!button) return;
    for (const char* part : {"Text", "Text Highlighted"})
        if (auto* text = PartBelow<ui::Text>(button->gameObject(), part)) text->text = label;
}

// Alerts must be seen even in a scene that was set up without a popup layer.
Transform* PopupsContainer() {
    // A layer made below carries the same name, so the next alert finds it here instead of making
    // another one.
    if (GameObject* holder = GameObject::Find(kContainerName)) return holder->transform();
    GameObject* go = ui::CreateUIObject(kContainerName);
    go->AddComponent<ui::Canvas>([](ui::Canvas& c) { c.sortingOrder = 1000; });
    go->AddComponent<ui::CanvasScaler>([](ui::CanvasScaler& s) {
        s.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.referenceResolution = {1080.0f, 1920.0f};
        s.matchWidthOrHeight = 0.5f;
    });
    return go->transform();
}

GameObject* Widget(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* go = ui::CreateUIObject(name, parent);
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

ui::Text* Label(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                const std::string& text, int fontSize, engine::Color color) {
    auto* label = Widget(name, parent, position, size)->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

void ButtonPart(const std::string& name, Transform* parent, Vector2 position,
                const std::string& label, engine::Color fill, engine::Color ink) {
    // The button object holds the fill image and the click handling. Both labels are its children,
    // under the names that SetButtonLabels looks for, and neither is a raycast target, so taps are
    // left to the image.
    GameObject* go = Widget(name, parent, position, {340.0f, 110.0f});
    go->AddComponent<ui::Image>()->color = fill;
    go->AddComponent<ui::Button>();
    Label("Text", go->transform(), {0.0f, 0.0f}, {320.0f, 100.0f}, label, 36, ink);
    // Drawn instead of "Text" by skins that highlight; off in the plain look.
    Label("Text Highlighted", go->transform(), {0.0f, 0.0f}, {320.0f, 100.0f}, label, 36, ink)
        ->SetEnabled(false);
}

}  // namespace

// The names given to the parts here are the ones FindParts looks up; a part renamed on one side
// only leaves its reference empty, and the popup then silently works without it. Title and content
// start empty because InitTextValues fills them for each alert.
engine::Template AlertPopup::DefaultTemplate() {
    return {
        kTemplatePath, [](Transform* parent) {
            // The root dims the screen and catches every tap, so the alert is modal.
            GameObject* root = ui::CreateUIObject(kTemplatePath, parent);
            root->GetComponent<ui::RectTransform>()->StretchToParent();
            root->AddComponent<ui::Image>()->color = {0.0f, 0.0f, 0.0f, 0.45f};
            // Starts invisible; the fade-in state brings alpha up to 1.
            root->AddComponent<ui::CanvasGroup>()->alpha = 0.0f;
            root->AddComponent<engine::anim::Animator>([](engine::anim::Animator& a) {
                a.AddState(kFadeIn, 0.2f)
                    .tracks.push_back(
                        engine::anim::AnimatorTrack::CanvasGroupAlpha(nullptr, std::nullopt, 1.0f));
                // At 0.25 seconds the fade is over well before kCloseDelay, 0.5 seconds, destroys
                // the object. A longer fade needs a longer delay, or it is cut off.
                a.AddState(kFadeOut, 0.25f)
                    .tracks.push_back(
                        engine::anim::AnimatorTrack::CanvasGroupAlpha(nullptr, std::nullopt, 0.0f));
            });
            Transform* t = root->transform();
            Widget("Window", t, {0.0f, 0.0f}, {860.0f, 540.0f})->AddComponent<ui::Image>()->color =
                engine::Color::white();
            const engine::Color ink{0.13f, 0.15f, 0.18f, 1.0f};
            Label("TitleText", t, {0.0f, 180.0f}, {780.0f, 80.0f}, "", 44, ink)->fontStyle =
                ui::Text::FontStyle::Bold;
            Label("ContentText", t, {0.0f, 30.0f}, {780.0f, 220.0f}, "", 34, ink);
            // The two button centres lie 380 apart and each button is 340 wide, which leaves a gap
            // of 40 between them.
            ButtonPart("CancelBtn", t, {-190.0f, -180.0f}, "Cancel", {0.90f, 0.91f, 0.93f, 1.0f},
                       ink);
            ButtonPart("OkBtn", t, {190.0f, -180.0f}, "OK", {0.16f, 0.45f, 0.95f, 1.0f},
                       engine::Color::white());
            // Added after all the parts exist, so that FindParts can already find them when Awake
            // calls it.
            root->AddComponent<AlertPopup>();
            return root;
        }};
}

// Returns null only when the template can't be instantiated. Callers add their listeners to the
// returned popup after this call, since InitTextValues empties the OK event, and the cancel event
// too if cancel is shown. A name of "SameName" gives the object "AlertPopup_SameName"; when that
// object is reused, it stays under its present parent and container is ignored.
AlertPopup* AlertPopup::ShowAlert(const std::string& name, const std::string& title,
                                  const std::string& content, bool showCancel,
                                  const std::string& cancelText, engine::Transform* container) {
    const std::string objectName = "AlertPopup_" + name;
    GameObject* go = GameObject::Find(objectName);
    AlertPopup* popup = go ? go->GetComponent<AlertPopup>() : nullptr;
    if (!popup) {
        if (!engine::Resources::LoadTemplate(kTemplatePath))
            engine::Resources::RegisterTemplate(kTemplatePath, DefaultTemplate());
        go = engine::Instantiate(*engine::Resources::LoadTemplate(kTemplatePath),
                                 container ? container : PopupsContainer());
        if (!go) return nullptr;
        // The instance must take this name, because the next ShowAlert and ClosePopup find the
        // popup by nothing else.
        go->name = objectName;
        popup = go->GetComponent<AlertPopup>();
        // A template registered by the app may come without this component; it is added here.
        if (!popup) popup = go->AddComponent<AlertPopup>();
    }
    go->SetActive(true);
    popup->InitTextValues(title, content, showCancel, cancelText, "");
    popup->Open();
    return popup;
}

void AlertPopup::ClosePopup(const std::string& name) {
    if (auto* go = GameObject::Find("AlertPopup_" + name))
        if (auto* popup = go->GetComponent<AlertPopup>()) popup->Close();
}

void AlertPopup::Awake() {
    FindParts();
}

// Fills only the references that are still empty, so it is cheap to call again and keeps an
// animator that was assigned beforehand. InitTextValues, Open and Close call it too, and so don't
// depend on Awake having run. A part that isn't found stays null, which is why each use checks for
// it.
void AlertPopup::FindParts() {
    GameObject* root = gameObject();
    if (!anim) anim = root->GetComponent<engine::anim::Animator>();
    if (!group_) group_ = root->GetComponent<ui::CanvasGroup>();
    if (!title_) title_ = PartBelow<ui::Text>(root, "TitleText");
    if (!content_) content_ = PartBelow<ui::Text>(root, "ContentText");
    if (!okBtn_) okBtn_ = PartBelow<ui::Button>(root, "OkBtn");
    if (!cancelBtn_) cancelBtn_ = PartBelow<ui::Button>(root, "CancelBtn");
}

void AlertPopup::InitTextValues(const std::string& pTitle, const std::string& pContent,
                                bool showCancelBtn, const std::string& cancelText,
                                const std::string& okText) {
    FindParts();
    // Marks this showing as a new one for a Press that may be running further up the call stack.
    ++generation_;
    if (title_) title_->text = pTitle;
    if (content_) content_->text = pContent;
    showCancel = showCancelBtn;
    if (cancelBtn_) cancelBtn_->gameObject()->SetActive(showCancelBtn);
    // An empty label text leaves the button's present label as it is. ShowAlert passes an empty
    // okText, so it never changes the OK label.
    if (!cancelText.empty()) SetButtonLabels(cancelBtn_.get(), cancelText);
    if (!okText.empty()) SetButtonLabels(okBtn_.get(), okText);
    if (showCancelBtn) {
        OnClickCancelEvent.Clear();
        if (cancelBtn_) {
            // Removed first so that a reused popup stays connected once.
            cancelBtn_->onClick.Remove(this, &AlertPopup::OnClickCancel);
            cancelBtn_->onClick.Add(this, &AlertPopup::OnClickCancel);
        }
    }
    OnClickOKEvent.Clear();
    if (okBtn_) {
        okBtn_->onClick.Remove(this, &AlertPopup::OnClickOk);
        okBtn_->onClick.Add(this, &AlertPopup::OnClickOk);
    }
}

// Runs the listeners first and closes afterwards. Suppose the popup is at generation 1 and a
// listener calls ShowAlert with the same name: InitTextValues raises generation_ to 2, the
// comparison with the saved 1 fails and the popup stays open. Without such a call both are 1 and
// it closes.
void AlertPopup::Press(engine::Event<>& listeners) {
    // A second press while the popup fades out must not run the listeners again.
    if (closing_) return;
    // A listener may also destroy the popup. The reference is therefore tested before generation_
    // is read.
    engine::Ref<AlertPopup> self(this);
    const int shownAs = generation_;
    listeners.Invoke();
    // A listener may have shown this popup again (a retry): then it stays open.
    if (self && shownAs == generation_) Close();
}

void AlertPopup::OnClickOk() {
    Press(OnClickOKEvent);
}

void AlertPopup::OnClickCancel() {
    Press(OnClickCancelEvent);
}

void AlertPopup::Open() {
    FindParts();
    // Taking back a popup that is fading out: its pending destroy would remove the new alert.
    if (closing_) {
        CancelInvoke();
        // Needed along with the cancelled destroy: while closing_ is set, Press ignores the
        // buttons and Close returns early.
        closing_ = false;
    }
    // Undoes what Close switched off, which matters for a popup taken back during its fade.
    if (group_) {
        group_->interactable = true;
        group_->blocksRaycasts = true;
    }
    if (anim) anim->Play(kFadeIn);
}

void AlertPopup::Close() {
    // A repeated call neither restarts the fade nor schedules a second destroy.
    if (closing_) return;
    FindParts();
    closing_ = true;
    // Input stops at once, though the object stays for the length of the delay, so taps reach what
    // lies behind the fading popup.
    if (group_) {
        group_->interactable = false;
        group_->blocksRaycasts = false;
    }
    if (anim) anim->Play(kFadeOut);
    // The object can still be found by name until this runs, which is what lets ShowAlert reuse
    // it; Open calls it off with CancelInvoke.
    Invoke([this] { engine::Destroy(gameObject()); }, kCloseDelay);
}

void AlertPopup::Center() {
    if (auto* rt = GetComponent<ui::RectTransform>()) rt->anchoredPosition = {0.0f, 0.0f};
}

std::string AlertPopup::TitleText() const {
    return title_ ? title_->text : std::string();
}

std::string AlertPopup::ContentText() const {
    return content_ ? content_->text : std::string();
}

// Reads the button's own active flag, not showCancel, so a popup without a cancel button answers
// false even when one was asked for.
bool AlertPopup::CancelShown() const {
    return cancelBtn_ && cancelBtn_->gameObject()->activeSelf();
}

}  // namespace Corvane::Designer
