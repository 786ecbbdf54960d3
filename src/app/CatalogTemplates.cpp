#include "app/CatalogTemplates.h"

#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/menus/PenalBehave.h"
#include "ui/menus/UIButton.h"
#include "ui/projects/CompoName.h"

namespace Tovrin {

using namespace engine;
using namespace Tovrin::viewer;

namespace {

const Color kDim{0.04f, 0.06f, 0.09f, 0.55f};
constexpr float kDialogWidth = 560.0f;
constexpr float kFieldHeight = 56.0f;

// A screen-wide dim that takes every tap, with a card in its middle; returns the card.
GameObject* Modal(GameObject* dim, float width) {
    dim->GetComponent<ui::RectTransform>()->StretchToParent();
    dim->AddComponent<ui::Image>([](ui::Image& i) { i.color = kDim; });
    GameObject* card =
        Place("Window", dim->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {width, 0.0f});
    card->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = Color::white();
    });
    auto* group = Arrange<ui::VerticalLayoutGroup>(card, 14.0f, {32.0f, 32.0f, 28.0f, 28.0f},
                                                   ui::TextAnchor::UpperLeft);
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    card->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    return card;
}

// A one-line text field on a chip-coloured pill, with a hint while it is empty.
ui::InputField* MakeField(Transform* parent, const std::string& name, ui::Text** hint) {
    GameObject* go = ui::CreateUIObject(name, parent);
    auto* bg = go->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = kChip;
    });
    go->AddComponent<ui::LayoutElement>()->preferredHeight = kFieldHeight;
    auto inset = [](ui::Text* t) {
        auto* rt = t->GetComponent<ui::RectTransform>();
        rt->StretchToParent();
        rt->SetOffsetMin({18.0f, 0.0f});
        rt->SetOffsetMax({-18.0f, 0.0f});
    };
    ui::Text* text = Label(go->transform(), "Text", "", 22, kInk, ui::TextAnchor::MiddleLeft);
    inset(text);
    *hint = Label(go->transform(), "Placeholder", "", 22, kMuted, ui::TextAnchor::MiddleLeft);
    inset(*hint);
    return go->AddComponent<ui::InputField>([&](ui::InputField& f) {
        f.textComponent = text;
        f.placeholder = *hint;
        f.targetGraphic = bg;
        f.characterLimit = 60;
    });
}

// The right-aligned row of a dialog's buttons.
GameObject* ButtonRow(Transform* parent) {
    GameObject* row = ui::CreateUIObject("Buttons", parent);
    Arrange(row, 12.0f, {0.0f, 0.0f, 8.0f, 0.0f}, ui::TextAnchor::MiddleRight)
        ->childForceExpandWidth = false;
    return row;
}

ui::Button* AccentButton(Transform* parent, const std::string& name, const std::string& text) {
    ui::Button* b = MakeButton(parent, name, text);
    b->GetComponent<ui::Image>()->color = kAccent;
    b->GetComponentInChildren<ui::Text>()->color = Color::white();
    return b;
}

}  // namespace

engine::Template CompoNameTemplate() {
    return {"CompoName", [](Transform* parent) {
                GameObject* root = ui::CreateUIObject("CompoName", parent);
                root->GetComponent<ui::RectTransform>()->StretchToParent();
                auto* toggle = root->AddComponent<UIButton>();

                GameObject* dim = ui::CreateUIObject("NamingDialog", root->transform());
                toggle->allEffectedUI.emplace_back(dim->AddComponent<PenalBehave>());
                GameObject* card = Modal(dim, kDialogWidth);
                Transform* c = card->transform();
                ui::Text* title = Label(c, "Title", "", 30, kInk, ui::TextAnchor::MiddleLeft, true);
                ui::Text* label =
                    Label(c, "FieldLabel", "", 18, kMuted, ui::TextAnchor::MiddleLeft);
                ui::Text* hint = nullptr;
                ui::InputField* field = MakeField(c, "NameField", &hint);
                GameObject* row = ButtonRow(c);
                ui::Button* cancel = MakeButton(row->transform(), "Cancel", "Cancel");
                ui::Button* ok = AccentButton(row->transform(), "OK", "OK");

                auto* dialog = root->AddComponent<CompoName>([&](CompoName& d) {
                    d.tital = title;
                    d.lable = label;
                    d.buttonText = ok->GetComponentInChildren<ui::Text>();
                    d.tmpInput = field;
                    d.inputHint = hint;
                    d.uibutton = toggle;
                    d.doneButton = ok;
                });
                cancel->onClick.Add(dialog, &CompoName::CancleButtonClicked);
                dim->SetActive(false);
                return root;
            }};
}

void RegisterCatalogTemplates() {
    engine::Resources::RegisterTemplate("UI/CompoName", CompoNameTemplate());
}

}  // namespace Tovrin
