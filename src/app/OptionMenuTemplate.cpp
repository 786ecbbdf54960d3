/*
 * Builds the options panel of a saved project in code and connects the project list to it. Small
 * helpers make the repeated pieces (cover, card, button row, chip, name field), and the template
 * puts them together into the options card and, above it, a hidden rename dialog. OptionMenu is
 * added once the widgets it points to exist, and the chips' handlers are attached after that
 * because they call into it. A separate function sets the static hook through which a list item
 * reaches the panel.
 */
#include "app/OptionMenuTemplate.h"

#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "app/WidthWithinParent.h"
#include "app/WrapRow.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/projects/UISavingItem.h"
#include "view/OptionMenu.h"

namespace Tovrin {

using namespace engine;
using Corvane::Designer::UI::OptionMenu;
using Corvane::Designer::UI::UISavingItem;
using viewer::kInk;

namespace {

// A white card in the middle of `parent`, as high as what it holds.
GameObject* Card(const std::string& name, Transform* parent, float width) {
    // The height of 0 is a mere start value: the size fitter below sets it from the preferred
    // height of the vertical layout, so a card grows with its rows.
    GameObject* card = Place(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {width, 0.0f});
    card->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = Color::white();
    });
    card->AddComponent<WidthWithinParent>();
    Arrange<ui::VerticalLayoutGroup>(card, 14.0f, {28.0f, 28.0f, 24.0f, 24.0f})
        ->childForceExpandWidth = true;
    card->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    return card;
}

// A dimmed cover over the whole parent, catching taps on what is under it.
GameObject* Cover(const std::string& name, Transform* parent) {
    GameObject* cover = ui::CreateUIObject(name, parent);
    cover->GetComponent<ui::RectTransform>()->StretchToParent();
    // Black at 35 % leaves 65 % of what lies below, so pure white shows as 0.65. The image spans
    // the whole parent, which is what makes the cover take the taps.
    cover->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(0.0f, 0.0f, 0.0f, 0.35f); });
    return cover;
}

// The background image sits on the field's own object and the text on a child of it; the
// InputField comes last because its setup needs pointers to both.
ui::InputField* NameField(Transform* parent) {
    GameObject* go = ui::CreateUIObject("NameField", parent);
    auto* bg = go->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = viewer::kChip;
    });
    go->AddComponent<ui::LayoutElement>()->preferredHeight = 52.0f;
    ui::Text* text = Label(go->transform(), "Text", "", 22, kInk, ui::TextAnchor::MiddleLeft);
    auto* rt = text->GetComponent<ui::RectTransform>();
    rt->StretchToParent();
    // Keeps the text 18 units away from both rounded ends: a field 400 wide leaves 364 for the
    // text.
    rt->SetOffsetMin({18.0f, 0.0f});
    rt->SetOffsetMax({-18.0f, 0.0f});
    return go->AddComponent<ui::InputField>([&](ui::InputField& f) {
        f.textComponent = text;
        f.targetGraphic = bg;
        f.characterLimit = 60;
    });
}

GameObject* Row(Transform* parent) {
    GameObject* row = ui::CreateUIObject("Buttons", parent);
    Arrange(row, 10.0f, {}, ui::TextAnchor::MiddleCenter);
    // Sets what the row does when its chips do not fit side by side on a narrow screen: they are
    // stacked.
    row->AddComponent<WrapRow>()->overflow = WrapRow::Overflow::Stack;
    return row;
}

ui::Button* Chip(Transform* parent, const char* name, const char* text) {
    ui::Button* b = MakeButton(parent, name, text);
    // At least 48 pixels high on a phone, where the interface is drawn a little smaller.
    b->GetComponent<ui::LayoutElement>()->preferredHeight = 52.0f;
    return b;
}

}  // namespace

Template OptionMenuTemplate() {
    return {"OptionMenu", [](Transform* parent) {
                GameObject* root = Cover("OptionMenu", parent);
                GameObject* card = Card("OptionsCard", root->transform(), 460.0f);
                Transform* c = card->transform();
                GameObject* picture = ui::CreateUIObject("Picture", c);
                picture->AddComponent<ui::LayoutElement>()->preferredHeight = 220.0f;
                auto* image = picture->AddComponent<ui::RawImage>();
                ui::Text* name =
                    Label(c, "ProjectName", "", 26, kInk, ui::TextAnchor::MiddleCenter, true);
                Transform* actions = Row(c)->transform();
                ui::Button* rename = Chip(actions, "RenameProject", "Rename");
                ui::Button* duplicate = Chip(actions, "DuplicateProject", "Duplicate");
                ui::Button* share = Chip(actions, "ShareProject", "Share");
                GameObject* moreRow = Row(c);
                // Ties the second row's wrapping to the first, so the five chips are arranged
                // alike. The first row's WrapRow has to exist by now; Row has added it.
                moreRow->GetComponent<WrapRow>()->follows = actions->GetComponent<WrapRow>();
                Transform* more = moreRow->transform();
                ui::Button* remove = Chip(more, "DeleteProject", "Delete");
                ui::Button* close = Chip(more, "CloseOptions", "Close");

                // A child of the panel's root made after the options card, so it is the later
                // sibling and covers the card while it is open.
                GameObject* dialog = Cover("RenameDialog", root->transform());
                Transform* d = Card("RenameCard", dialog->transform(), 460.0f)->transform();
                Label(d, "Title", "Rename project", 24, kInk, ui::TextAnchor::MiddleLeft, true);
                ui::InputField* field = NameField(d);
                Transform* answers = Row(d)->transform();
                ui::Button* cancel = Chip(answers, "CancelRename", "Cancel");
                ui::Button* ok = Chip(answers, "ConfirmRename", "OK");
                ok->GetComponent<ui::Image>()->color = viewer::kAccent;
                ok->GetComponentInChildren<ui::Text>()->color = Color::white();
                // The dialog starts hidden. OptionMenu receives it as `renameUi`, and the "Rename"
                // chip calls RenameButton on the menu.
                dialog->SetActive(false);

                auto* menu = root->AddComponent<OptionMenu>([&](OptionMenu& m) {
                    m.projectName = name;
                    m.projectImage = image;
                    m.renameUi = dialog;
                    m.inputField = field;
                    // `rename` is the dialog's "OK" button, not the "Rename" chip on the card. It
                    // is the one chip that gets no click handler here; the menu is handed the
                    // button itself.
                    m.rename = ok;
                });
                // The handlers hold a Ref instead of the plain pointer and test it on each click,
                // so a click that comes after the menu is gone does nothing.
                Ref<OptionMenu> ref(menu);
                rename->onClick.Add(
                    [ref] {
                        if (ref) ref->RenameButton();
                    },
                    menu);
                duplicate->onClick.Add(
                    [ref] {
                        if (ref) ref->Duplicate();
                    },
                    menu);
                share->onClick.Add(
                    [ref] {
                        if (ref) ref->SharePhoto();
                    },
                    menu);
                remove->onClick.Add(
                    [ref] {
                        if (ref) ref->DeletedButton();
                    },
                    menu);
                close->onClick.Add(
                    [ref] {
                        if (ref) ref->DisablePenal();
                    },
                    menu);
                cancel->onClick.Add(
                    [ref] {
                        if (ref) ref->RanameCloseButtonClicked();
                    },
                    menu);
                return root;
            }};
}

void UseOptionMenuForProjects() {
    // The panel is looked up at the moment of the tap and not when the hook is set, so this may be
    // called before a scene has its panel. With no panel present the tap is ignored.
    UISavingItem::optionMenu = [](UISavingItem& item) {
        if (OptionMenu* menu = OptionMenu::instaince.get()) menu->SelectThisItem(&item);
    };
}

}  // namespace Tovrin
