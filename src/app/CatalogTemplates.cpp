/*
 * Builds the start, catalog and project dialogs as trees of interface objects. Shared helpers lay
 * out the window, text field and button row; a template then adds a controller component holding
 * pointers to those parts. Clicks are bound to the controller after it exists, except where a
 * button is handed over to it unbound. StartTabsTemplate instantiates the catalog inside its first
 * page, and the catalog instantiates one card per listed sample. Dialogs and tab pages that open
 * on demand are built in full and then switched off.
 */
#include "app/CatalogTemplates.h"

#include <algorithm>

#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "app/WidthWithinParent.h"
#include "app/WrapRow.h"
#include "core/RCSettings.h"
#include "editor/WallLengthPopup.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/menus/PenalBehave.h"
#include "ui/menus/ToggleGp.h"
#include "ui/menus/UIButton.h"
#include "ui/projects/BaseStaticPopup.h"
#include "ui/projects/CatalogManager.h"
#include "ui/projects/CompoName.h"
#include "ui/projects/JsonLoadAndClose.h"
#include "ui/projects/ProjectPenalSelection.h"
#include "ui/projects/WizardPopup.h"
#include "view/Navigation.h"

namespace Tovrin {

using namespace engine;
using namespace Tovrin::viewer;

namespace {

// Shared by the modal dialogs, which wear it from the start, and the floating popups, which
// receive it as their open background colour.
const Color kDim{0.04f, 0.06f, 0.09f, 0.55f};
const Color kPage{0.95f, 0.96f, 0.98f, 1.0f};
// The cards pad 32 units on either side, so the rows of a dialog this wide get 560 - 64 = 496
// units.
constexpr float kDialogWidth = 560.0f;
// Narrow enough for a phone held upright, wide enough for the refusal's message.
constexpr float kNumberDialogWidth = 460.0f;
const Color kWarning{0.75f, 0.18f, 0.16f, 1.0f};
constexpr float kFieldHeight = 56.0f;
// A card: the picture above a band with the name. Two cards side by side fit a phone held
// upright, four a landscape window.
constexpr float kCardWidth = 300.0f;
// Measured from the card's top edge and including the 8 units of margin above the picture, so the
// picture itself is 192 high. With the name band a card is 200 + 56 = 256 high.
constexpr float kPictureHeight = 200.0f;
constexpr float kCardNameHeight = 56.0f;
// Used both as the bar's height and as the pages' top inset, so the two meet without overlapping.
// It holds a button of 56 between margins of 14: 14 + 56 + 14 = 84.
constexpr float kTabsHeight = 84.0f;

// Narrows the cards of a grid where one is wider than the grid (a phone held upright).
class CardsWithinWidth : public Behaviour {
  public:
    // Works the width out anew on each update from kCardWidth, not from the current cell, so cards
    // grow back when the grid widens. With no horizontal padding, a grid 280 wide gives cells of
    // 280 and one 700 wide gives 300.
    void Update() override {
        auto* grid = GetComponent<ui::GridLayoutGroup>();
        const auto* rt = GetComponent<ui::RectTransform>();
        if (!grid || !rt) return;
        const float room = rt->rect().width - grid->padding.horizontal();
        // A width of zero or below, as before the first layout, keeps the old cell size instead of
        // collapsing the cards. The height is left alone, so a narrowed card stays 256 high.
        if (room > 0.0f) grid->cellSize.x = std::min(kCardWidth, room);
    }
};

// Looks for the building picture first and the floor map picture second: for a sample "A" the
// names end in "Building_A_persp" and "Floormap_A_persp". A picture that is found but does not
// decode counts as absent, and the next prefix is tried. Returns null when neither works, so
// callers must accept a card without a picture.
std::shared_ptr<Texture2D> SamplePicture(const std::string& sample) {
    for (const char* prefix : {"Building_", "Floormap_"})
        if (auto bytes =
                Resources::LoadBytes(Corvane::Designer::RCSettings::EMBEDDED_THUMBNAIL_FOLDER +
                                     "/" + prefix + sample + "_persp")) {
            auto picture = std::make_shared<Texture2D>();
            if (picture->LoadImage(std::string_view(*bytes))) return picture;
        }
    return nullptr;
}

// Fills the parent except for a strip of `top` units along its upper edge. The offset is counted
// upwards from that edge, hence the minus sign: top = 84 gives an offset of -84. The object needs
// a RectTransform already, since the result is used unchecked.
ui::RectTransform* Stretch(GameObject* go, float top = 0.0f) {
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->StretchToParent();
    rt->SetOffsetMax({0.0f, -top});
    return rt;
}

// A screen-wide dim that takes every tap, with a card in its middle; returns the card.
GameObject* Modal(GameObject* dim, float width) {
    dim->GetComponent<ui::RectTransform>()->StretchToParent();
    dim->AddComponent<ui::Image>([](ui::Image& i) { i.color = kDim; });
    // The height of 0 is a placeholder; the size fitter below replaces it with the height of the
    // rows.
    GameObject* card =
        Place("Window", dim->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {width, 0.0f});
    card->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = Color::white();
    });
    card->AddComponent<WidthWithinParent>();
    auto* group = Arrange<ui::VerticalLayoutGroup>(card, 14.0f, {32.0f, 32.0f, 28.0f, 28.0f},
                                                   ui::TextAnchor::UpperLeft);
    // Rows are stretched to the card's inner width but keep their own heights; expanding them in
    // height as well would work against a card that takes its height from them.
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    card->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    return card;
}

// A one-line text field on a chip-coloured pill, with a hint while it is empty.
ui::InputField* MakeField(Transform* parent, const std::string& name, ui::Text** hint) {
    // Writes the placeholder label to `hint`, which must not be null. The label starts empty so
    // that the caller chooses the wording.
    GameObject* go = ui::CreateUIObject(name, parent);
    auto* bg = go->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = kChip;
    });
    go->AddComponent<ui::LayoutElement>()->preferredHeight = kFieldHeight;
    // Keeps the typed text and the hint on the same margins, so they start at the same spot. The
    // right offset is negative because it is counted from the right edge: a field 496 wide leaves
    // 460 for text.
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
        // A default for names; a caller may lower it on the returned field, as the wall length
        // popup does.
        f.characterLimit = 60;
    });
}

// Buttons stay at least 48 pixels high on a phone held upright, where an interface unit is a
// little under a pixel.
constexpr float kButtonHeight = 56.0f;

// Relies on MakeButton having put a LayoutElement on the button, since the result is used without
// a check.
ui::Button* TallButton(Transform* parent, const std::string& name, const std::string& text) {
    ui::Button* b = MakeButton(parent, name, text);
    b->GetComponent<ui::LayoutElement>()->preferredHeight = kButtonHeight;
    return b;
}

// The right-aligned row of a dialog's buttons, stacked at the card's width where they do not fit.
GameObject* ButtonRow(Transform* parent) {
    GameObject* row = ui::CreateUIObject("Buttons", parent);
    // Without forced expansion the buttons keep their preferred widths and gather at the right end
    // instead of spreading over the row.
    Arrange(row, 12.0f, {0.0f, 0.0f, 8.0f, 0.0f}, ui::TextAnchor::MiddleRight)
        ->childForceExpandWidth = false;
    row->AddComponent<WrapRow>()->overflow = WrapRow::Overflow::Stack;
    return row;
}

// Recolours a tall button to mark the main action of a dialog. It needs an image on the button and
// a text among its children; both are used unchecked. The `true` lets the search find a text on an
// inactive object too.
ui::Button* AccentButton(Transform* parent, const std::string& name, const std::string& text) {
    ui::Button* b = TallButton(parent, name, text);
    b->GetComponent<ui::Image>()->color = kAccent;
    b->GetComponentInChildren<ui::Text>(true)->color = Color::white();
    return b;
}

// A floating popup's content: a see-through background behind the card, so that only a tap
// beside the card closes it, and the white card that fits its rows. Returns the card.
Transform* PopupCard(GameObject* root, const char* contentName, float width, GameObject** content,
                     GameObject** bg) {
    *content = ui::CreateUIObject(contentName, root->transform());
    // The content is a child of `root` rather than the root itself, so the popup component on the
    // root can be given it as a separate object.
    Stretch(*content);
    *bg = ui::CreateUIObject("Background", (*content)->transform());
    // Created before the card, because the order of the siblings is what puts it behind. It starts
    // fully transparent but still needs an image, which gives its button an area to be tapped.
    Stretch(*bg);
    (*bg)->AddComponent<ui::Image>([](ui::Image& i) { i.color = {0, 0, 0, 0}; });
    (*bg)->AddComponent<ui::Button>();
    // A sibling of the background, not its child, and with an image of its own, so a tap on the
    // card lands on the card and not on the closing button.
    GameObject* card = Place("Window", (*content)->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0.0f, 0.0f}, {width, 0.0f});
    card->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = Color::white();
    });
    card->AddComponent<WidthWithinParent>();
    // Same margins and sizing as in Modal, so both kinds of window look alike; change the two
    // together.
    auto* group = Arrange<ui::VerticalLayoutGroup>(card, 14.0f, {32.0f, 32.0f, 28.0f, 28.0f},
                                                   ui::TextAnchor::UpperLeft);
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    card->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    return card->transform();
}

}  // namespace

// The root stays active while the dialog below it is hidden, so the components on the root remain
// reachable. The UIButton acts as the switch: the dialog's PenalBehave is listed among the things
// it affects.
engine::Template CompoNameTemplate() {
    return {"CompoName", [](Transform* parent) {
                GameObject* root = ui::CreateUIObject("CompoName", parent);
                root->GetComponent<ui::RectTransform>()->StretchToParent();
                auto* toggle = root->AddComponent<UIButton>();

                GameObject* dim = ui::CreateUIObject("NamingDialog", root->transform());
                toggle->allEffectedUI.emplace_back(dim->AddComponent<PenalBehave>());
                GameObject* card = Modal(dim, kDialogWidth);
                Transform* c = card->transform();
                // Title, field label and hint are created without text, and the CompoName
                // component gets pointers to all three, so one dialog can serve different
                // wordings.
                ui::Text* title = Label(c, "Title", "", 30, kInk, ui::TextAnchor::MiddleLeft, true);
                ui::Text* label =
                    Label(c, "FieldLabel", "", 18, kMuted, ui::TextAnchor::MiddleLeft);
                ui::Text* hint = nullptr;
                ui::InputField* field = MakeField(c, "NameField", &hint);
                GameObject* row = ButtonRow(c);
                ui::Button* cancel = TallButton(row->transform(), "Cancel", "Cancel");
                ui::Button* ok = AccentButton(row->transform(), "OK", "OK");

                // The OK button is passed over as doneButton without a click handler, whereas
                // Cancel is bound below, once there is a component to call.
                auto* dialog = root->AddComponent<CompoName>([&](CompoName& d) {
                    d.tital = title;
                    d.lable = label;
                    d.buttonText = ok->GetComponentInChildren<ui::Text>(true);
                    d.tmpInput = field;
                    d.inputHint = hint;
                    d.uibutton = toggle;
                    d.doneButton = ok;
                });
                cancel->onClick.Add(dialog, &CompoName::CancleButtonClicked);
                // Switched off last, after the whole tree and its references are in place.
                dim->SetActive(false);
                return root;
            }};
}

// The lambda keeps its own copy of the sample name, since the template can outlive the string
// passed in.
engine::Template CatalogCardTemplate(const std::string& sample) {
    return {"CatalogCard_" + sample, [sample](Transform* parent) {
                GameObject* card = ui::CreateUIObject(sample, parent);
                card->AddComponent<ui::Image>([](ui::Image& i) {
                    i.sprite = ui::UiDrawer::kRoundedSprite;
                    i.color = Color::white();
                });
                // The width of -16 makes sense only with the stretched anchors set below: it then
                // means 16 less than the card. A card of 300 gets a picture 284 wide, one of 280 a
                // picture 264 wide.
                GameObject* picture =
                    Place("Picture", card->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f},
                          {-16.0f, kPictureHeight - 8.0f});
                // As wide as the card, which narrows on a phone.
                auto* pictureRect = picture->GetComponent<ui::RectTransform>();
                pictureRect->anchorMin.x = 0.0f;
                pictureRect->anchorMax.x = 1.0f;
                // The picture ignores taps so that they reach the button on the card beneath it.
                picture->AddComponent<ui::RawImage>()->raycastTarget = false;
                ui::Text* name = Label(card->transform(), "Name", "", 21, kInk,
                                       ui::TextAnchor::MiddleCenter, true);
                // Pins the name to the card's bottom edge. The band reaches up 56 units, and the
                // picture ends 200 below the top of a 256 high card, which is the same height, so
                // the two meet exactly.
                auto* nameRect = name->GetComponent<ui::RectTransform>();
                nameRect->anchorMin = {0.0f, 0.0f};
                nameRect->anchorMax = {1.0f, 0.0f};
                nameRect->pivot = {0.5f, 0.0f};
                nameRect->sizeDelta = {-16.0f, kCardNameHeight};
                // Holds the full resource path of the floor map, folder included, not just the
                // sample's name. The picture is loaded and decoded here, while the card is being
                // built, so filling the grid pays that cost for all samples at once. It is null
                // when no thumbnail could be read.
                auto* entry = card->AddComponent<Corvane::Designer::JsonLoadAndClose>(
                    [&](Corvane::Designer::JsonLoadAndClose& j) {
                        j.thisSample =
                            Corvane::Designer::RCSettings::EMBEDDED_FLOORMAP_FOLDER + "/" + sample;
                        j.textureIcon = SamplePicture(sample);
                    });
                // The button sits on the card itself, so the whole card is the tap target.
                card->AddComponent<ui::Button>()->onClick.Add(
                    entry, &Corvane::Designer::JsonLoadAndClose::LoadThisSample);
                return card;
            }};
}

// `topInset` keeps a strip free above the list. It applies to the page alone: the root fills its
// parent, so the dim of the rename dialog covers that strip too.
engine::Template CatalogTemplate(float topInset) {
    return {"Catalog", [topInset](Transform* parent) {
                GameObject* root = ui::CreateUIObject("Catalog", parent);
                Stretch(root);
                GameObject* page = ui::CreateUIObject("CatalogList", root->transform());
                Stretch(page, topInset);
                page->AddComponent<ui::Image>([](ui::Image& i) { i.color = kPage; });
                // No bottom margin here, so the cards scroll right to the page's lower edge; the
                // grid brings 24 units of its own to end the list.
                auto* column = Arrange<ui::VerticalLayoutGroup>(
                    page, 16.0f, {32.0f, 32.0f, 24.0f, 0.0f}, ui::TextAnchor::UpperLeft);
                column->childForceExpandWidth = true;
                column->childForceExpandHeight = false;
                Label(page->transform(), "Heading", "Sample homes", 28, kInk,
                      ui::TextAnchor::MiddleLeft, true);
                Label(page->transform(), "Hint", "Start from one of our homes and make it yours.",
                      19, kMuted, ui::TextAnchor::MiddleLeft);

                GameObject* view = ui::CreateUIObject("Cards", page->transform());
                // Asks for no height of its own and takes what the heading and hint leave over. If
                // it asked for the height of its cards, the page would overflow and there would be
                // nothing to scroll.
                view->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
                    e.flexibleHeight = 1.0f;
                    e.preferredHeight = 0.0f;
                });
                view->AddComponent<ui::RectMask2D>();
                // Catches drags between the cards, so that the whole grid scrolls.
                view->AddComponent<ui::Image>([](ui::Image& i) { i.color = {1, 1, 1, 0}; });
                GameObject* content = ui::CreateUIObject("Content", view->transform());
                // Hangs from the viewport's top edge at its full width. With the pivot at the top,
                // the content grows downwards as the fitter sets its height, so the first row
                // stays where scrolling starts.
                auto* contentRect = content->GetComponent<ui::RectTransform>();
                contentRect->anchorMin = {0.0f, 1.0f};
                contentRect->anchorMax = {1.0f, 1.0f};
                contentRect->pivot = {0.5f, 1.0f};
                contentRect->sizeDelta = {0.0f, 0.0f};
                // Columns follow from the width: two cards need 300 + 20 + 300 = 620 units and
                // three need 940, so a grid 700 wide shows two, centred.
                content->AddComponent<ui::GridLayoutGroup>([](ui::GridLayoutGroup& g) {
                    g.cellSize = {kCardWidth, kPictureHeight + kCardNameHeight};
                    g.spacing = {20.0f, 20.0f};
                    g.padding = {0.0f, 0.0f, 0.0f, 24.0f};
                    g.childAlignment = ui::TextAnchor::UpperCenter;
                });
                content->AddComponent<ui::ContentSizeFitter>()->verticalFit =
                    ui::ContentSizeFitter::FitMode::PreferredSize;
                // Has to be on the same object as the grid, because it looks for the grid and the
                // rectangle there.
                content->AddComponent<CardsWithinWidth>();
                // Dragging moves the content vertically inside the mask; sideways movement is off
                // because the cards are already fitted to the width.
                view->AddComponent<ui::ScrollRect>([&](ui::ScrollRect& s) {
                    s.content = contentRect;
                    s.horizontal = false;
                    s.scrollSensitivity = 40.0f;
                });
                // The folder is listed once, when the catalog is built. An empty list gives an
                // empty grid, and samples added later do not appear until the catalog is
                // instantiated again.
                for (const std::string& sample :
                     Resources::List(Corvane::Designer::RCSettings::EMBEDDED_FLOORMAP_FOLDER))
                    Instantiate(CatalogCardTemplate(sample), content->transform());

                // The name of a sample whose name a project has taken.
                GameObject* rename = ui::CreateUIObject("CatalogRenamePanel", root->transform());
                // The dialog's root was created after the page, so it lies over the list and its
                // dim takes the taps meant for the cards.
                Transform* c = Modal(rename, kDialogWidth)->transform();
                Label(c, "Title", "Name your project", 30, kInk, ui::TextAnchor::MiddleLeft, true);
                Label(c, "Text", "A project of this name exists. Choose another name.", 19, kMuted,
                      ui::TextAnchor::MiddleLeft);
                ui::Text* hint = nullptr;
                ui::InputField* field = MakeField(c, "NameField", &hint);
                hint->text = "Project name";
                GameObject* row = ButtonRow(c);
                ui::Button* cancel = TallButton(row->transform(), "Cancel", "Cancel");
                ui::Button* open = AccentButton(row->transform(), "Open", "Open");
                rename->SetActive(false);
                auto* manager = root->AddComponent<CatalogManager>([&](CatalogManager& m) {
                    m.catalogRenamePenal = rename;
                    m.tmp_name = field;
                });
                // Both handlers name the manager as the target, so they can be bound only after it
                // has been added.
                cancel->onClick.Add(manager, &CatalogManager::cancleButtonClicked);
                open->onClick.Add(manager, &CatalogManager::CheckAndLoadThisJson);
                return root;
            }};
}

// The card has no cancel button; a tap on the background is the way out that this template sets
// up, through clickBgToClosePopup.
engine::Template WizardPopupTemplate() {
    return {"WizardPopup", [](Transform* parent) {
                GameObject* root = ui::CreateUIObject("WizardPopup", parent);
                Stretch(root);
                // Filled in by PopupCard through the pointers, and valid only after that call.
                GameObject *content = nullptr, *bg = nullptr;
                Transform* c = PopupCard(root, "WizardDialog", kDialogWidth, &content, &bg);
                Label(c, "Title", "Start a project", 30, kInk, ui::TextAnchor::MiddleLeft, true);
                Label(c, "Text", "Draw a new home from scratch or open one you saved.", 19, kMuted,
                      ui::TextAnchor::MiddleLeft);
                GameObject* row = ButtonRow(c);
                ui::Button* load = TallButton(row->transform(), "OpenProjectBtn", "Open project");
                ui::Button* create = AccentButton(row->transform(), "NewProjectBtn", "New project");
                // Both buttons are handed to the popup unbound; this template attaches no click
                // handlers to them.
                root->AddComponent<WizardPopup>([&](WizardPopup& w) {
                    w.contentGo = content;
                    w.bgGo = bg;
                    w.clickBgToClosePopup = true;
                    w.openingMove.halfLife = 0.08f;
                    w.openBgColor = kDim;
                    w.createNewBtn = create;
                    w.loadBtn = load;
                });
                return root;
            }};
}

// Same frame as the start popup, but it can be left either with a cancel button or by a tap beside
// the card. Its rows are 460 - 64 = 396 units wide.
engine::Template WallLengthPopupTemplate() {
    return {"WallLengthPopup", [](Transform* parent) {
                GameObject* root = ui::CreateUIObject("WallLengthPopup", parent);
                Stretch(root);
                GameObject *content = nullptr, *bg = nullptr;
                Transform* c =
                    PopupCard(root, "WallLengthDialog", kNumberDialogWidth, &content, &bg);
                Label(c, "Title", "Wall length", 30, kInk, ui::TextAnchor::MiddleLeft, true);
                Label(c, "FieldLabel", "Length in metres", 18, kMuted, ui::TextAnchor::MiddleLeft);
                ui::Text* hint = nullptr;
                ui::InputField* field = MakeField(c, "LengthField", &hint);
                hint->text = "3.75";
                // Replaces the limit of 60 that MakeField sets, since a length needs far fewer
                // characters than a name.
                field->characterLimit = 12;
                // Created empty in the warning colour and handed to the popup, so the card starts
                // without a complaint.
                ui::Text* message =
                    Label(c, "LengthMessage", "", 18, kWarning, ui::TextAnchor::MiddleLeft);
                GameObject* row = ButtonRow(c);
                ui::Button* cancel = TallButton(row->transform(), "LengthCancel", "Cancel");
                ui::Button* ok = AccentButton(row->transform(), "LengthOK", "Set length");
                root->AddComponent<WallLengthPopup>([&](WallLengthPopup& p) {
                    p.contentGo = content;
                    p.bgGo = bg;
                    p.clickBgToClosePopup = true;
                    p.openingMove.halfLife = 0.08f;
                    p.openBgColor = kDim;
                    p.field = field;
                    p.message = message;
                    p.okBtn = ok;
                    p.cancelBtn = cancel;
                });
                return root;
            }};
}

engine::Template StartTabsTemplate() {
    return {"StartTabs", [](Transform* parent) {
                GameObject* root = ui::CreateUIObject("StartTabs", parent);
                Stretch(root);
                GameObject* pages = ui::CreateUIObject("Pages", root->transform());
                // The pages begin where the bar ends, so a page can fill its parent without
                // knowing about the tabs.
                Stretch(pages, kTabsHeight);
                GameObject* bar = TopBand("Tabs", root->transform());
                bar->GetComponent<ui::RectTransform>()->sizeDelta = {0.0f, kTabsHeight};
                bar->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color::white(); });
                // The page's margin, which only a phone's tabs reach: they share the bar then.
                Arrange(bar, 12.0f, {16.0f, 16.0f, 14.0f, 14.0f}, ui::TextAnchor::MiddleCenter)
                    ->childForceExpandWidth = false;
                bar->AddComponent<WrapRow>()->overflow = WrapRow::Overflow::Share;
                // No pointer to the group is passed to the tabs; what ties them to it is that they
                // are created under the bar that carries it.
                bar->AddComponent<Tovrin::ToggleGp>();

                // Makes one tab: a button in the bar, a page of its own and the UIButton that
                // switches the page. Returns the switch first and the page second. It captures the
                // bar and pages by reference, so it is for use within this function only.
                auto tab = [&](const std::string& name, const std::string& label,
                               const std::string& pageName) {
                    ui::Button* b = TallButton(bar->transform(), name, label);
                    // The colour handlers stay with the switch after this function has returned,
                    // so they keep references they can test and skip a part that no longer exists.
                    Ref<ui::Image> fill(b->GetComponent<ui::Image>());
                    Ref<ui::Text> text(b->GetComponentInChildren<ui::Text>(true));
                    GameObject* page = ui::CreateUIObject(pageName, pages->transform());
                    Stretch(page);
                    auto* toggle = b->gameObject()->AddComponent<UIButton>();
                    toggle->allEffectedUI.emplace_back(page->AddComponent<PenalBehave>());
                    // The handlers mirror each other: each one sets both fill and text, so a tab
                    // going off undoes exactly what going on changed. A new visual property must
                    // be added to both.
                    toggle->OnEffectTrue.Add(
                        [fill, text] {
                            if (fill) fill->color = kAccent;
                            if (text) text->color = Color::white();
                        },
                        toggle);
                    toggle->OnEffectOff.Add(
                        [fill, text] {
                            if (fill) fill->color = kChip;
                            if (text) text->color = kInk;
                        },
                        toggle);
                    // Both pages start hidden, so building the tabs selects neither of them; the
                    // two switches go to ProjectPenalSelection below.
                    page->SetActive(false);
                    return std::pair(toggle, page);
                };
                // Pairs, not structured bindings: not every compiler lets a lambda see those.
                const auto catalog = tab("CatalogTab", "Sample homes", "CatalogPage");
                const auto projects = tab("ProjectsTab", "My projects", "ProjectsPage");
                // Uses the default inset because the pages' parent already leaves room for the
                // bar; passing kTabsHeight again would leave a second gap. The projects page gets
                // no content here.
                Instantiate(CatalogTemplate(), catalog.second->transform());
                root->AddComponent<ProjectPenalSelection>([&](ProjectPenalSelection& s) {
                    s.CatalogPenal = catalog.first;
                    s.ProjectPenal = projects.first;
                });
                return root;
            }};
}

// `chipCorner` is measured to the right and downwards from the top left corner, while interface
// positions count upwards, so y changes sign: {16, 20} becomes (16, -20).
engine::Template NavigationTemplate(Vector2 chipCorner) {
    return {"Navigation", [chipCorner](Transform* parent) {
                GameObject* root = ui::CreateUIObject("Navigation", parent);
                Stretch(root);
                ui::Button* add =
                    AccentButton(root->transform(), "AddAsProjectButton", "Add as project");
                auto* addRt = add->GetComponent<ui::RectTransform>();
                // Anchors and pivot all go to the top left corner, so the position below is that
                // of the button's own corner and does not depend on its size.
                addRt->anchorMin = addRt->anchorMax = addRt->pivot = {0.0f, 1.0f};
                addRt->anchoredPosition = {chipCorner.x, -chipCorner.y};
                // The root has no layout group to size the button, so it is given its preferred
                // size once. This must come after the caption is set, and a later change of
                // caption would not resize it.
                addRt->sizeDelta = ui::LayoutGroup::PreferredSizeOf(addRt);

                GameObject* dialog = ui::CreateUIObject("AddAsProjectDialog", root->transform());
                // Over the editor's panels, which lie over the chip.
                dialog->AddComponent<ui::Canvas>([](ui::Canvas& canvas) {
                    // A canvas nested in another one follows its parent's order unless this is on,
                    // so the sorting order below would have no effect without it.
                    canvas.overrideSorting = true;
                    canvas.sortingOrder = 5;
                });
                Transform* c = Modal(dialog, kDialogWidth)->transform();
                Label(c, "Title", "Add as project", 30, kInk, ui::TextAnchor::MiddleLeft, true);
                Label(c, "Text", "Keep this home among your projects, under a name of your own.",
                      19, kMuted, ui::TextAnchor::MiddleLeft);
                ui::Text* hint = nullptr;
                ui::InputField* field = MakeField(c, "NameField", &hint);
                hint->text = "Project name";
                // The only row here with three buttons, one of them with a long caption, so it is
                // the likeliest to be stacked on a narrow card.
                GameObject* row = ButtonRow(c);
                ui::Button* leave =
                    TallButton(row->transform(), "LeaveWithoutAdding", "Leave without adding");
                ui::Button* cancel = TallButton(row->transform(), "Cancel", "Cancel");
                ui::Button* confirm = AccentButton(row->transform(), "Add", "Add");
                dialog->SetActive(false);

                using Corvane::Designer::Navigation;
                // The add and leave buttons are passed as plain objects, while their clicks are
                // bound below, where the component already exists.
                auto* navigation = root->AddComponent<Navigation>([&](Navigation& n) {
                    n.catalogRenamePenal = dialog;
                    n.nameField = field;
                    n.addAsProject = add->gameObject();
                    n.leaveWithoutAdding = leave->gameObject();
                });
                add->onClick.Add(navigation, &Navigation::AddButtonClicked);
                // The lambda captures a plain pointer, so the component is also given as the
                // handler's owner, as in the bindings around it.
                confirm->onClick.Add([navigation] { navigation->AddAsProject(); }, navigation);
                cancel->onClick.Add(navigation, &Navigation::CloseSaveProjectPenal);
                leave->onClick.Add(navigation, &Navigation::LeaveWithoutAdding);
                return root;
            }};
}

// Registers the templates that can be built without arguments from the caller. The catalog gets
// its default inset here, and the start tabs contain a catalog of their own, so the two entries
// are independent. Cards and navigation depend on a sample name or a corner, so they are made by
// calling their functions.
void RegisterCatalogTemplates() {
    engine::Resources::RegisterTemplate("UI/CompoName", CompoNameTemplate());
    engine::Resources::RegisterTemplate("UI/Catalog", CatalogTemplate());
    engine::Resources::RegisterTemplate("UI/WizardPopup", WizardPopupTemplate());
    engine::Resources::RegisterTemplate("UI/WallLengthPopup", WallLengthPopupTemplate());
    engine::Resources::RegisterTemplate("UI/StartTabs", StartTabsTemplate());
}

}  // namespace Tovrin
