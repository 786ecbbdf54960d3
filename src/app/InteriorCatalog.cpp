/*
 * Builds the furniture panel once, from the module list and the categories resource. The modules
 * are first sorted into named groups; then a scroll list is made in the panel and each group adds
 * a heading and a grid of cards to its content. The caller's pick function is handed down to each
 * card and is the only way a press leaves this code. Later changes to the modules or categories do
 * not reach a panel already built.
 */
#include "app/InteriorCatalog.h"

#include <set>
#include <utility>
#include <vector>

#include "app/FloorMapMenuPlacement.h"
#include "app/ModuleThumbnails.h"
#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/InteriorJson.h"
#include "data/ModuleDataModels.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/imgui/UiDrawer.h"

namespace Tovrin {

namespace {

namespace ui = engine::ui;
using namespace Corvane::Designer;
using namespace Tovrin::viewer;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using Module = Data::ModuleDataModels::Module;

constexpr float kCardWidth = 156.0f;
constexpr float kPictureSize = 116.0f;
constexpr float kCardNameHeight = 44.0f;

struct Group {
    std::string name;
    std::vector<Module> modules;
};

// The catalogue's modules in the order of the categories resource.
std::vector<Group> Groups() {
    std::vector<Module> modules;
    // The copy is used right below, so the callback must have run before this call returns.
    Data::ModuleDataModels::GetAllModules([&](const Data::ModuleDataModels::ModuleList& list) {
        if (list.modules) modules = *list.modules;
    });
    DataModel::InteriorCategories categories;
    // Without the resource, or with one that cannot be read, the categories stay empty and all
    // modules end up under "More". Only the unreadable one is logged.
    if (auto text = engine::Resources::LoadText(RCSettings::CATEGORIES_JSON)) try {
            categories = DataModel::DeserializeInteriorCategories(*text);
        } catch (const DataModel::JsonReadError& e) {
            RCLogger::LogError(std::string("Cannot read the categories: ") + e.what(),
                               RCLogger::LogCategory::Interior);
        }
    std::vector<Group> groups;
    std::set<std::string> known;
    if (categories.folders)
        for (const auto& category : *categories.folders) {
            // Noted even when the category turns out to have no modules; it is this set that
            // decides what goes under "More".
            known.insert(category.folder);
            Group g{category.name, {}};
            // A module belongs to a category when its type equals the category's folder; the
            // category's name serves only as the heading.
            for (const Module& m : modules)
                if (m.type == category.folder) g.modules.push_back(m);
            // The group is moved from here, so it must not be used after this line.
            if (!g.modules.empty()) groups.push_back(std::move(g));
        }
    Group more{"More", {}};
    for (const Module& m : modules)
        if (!known.count(m.type)) more.modules.push_back(m);
    if (!more.modules.empty()) groups.push_back(std::move(more));
    return groups;
}

void MakeCard(Transform* parent, const Module& module,
              const std::function<void(const std::string&)>& pick) {
    // A module without a title is shown under its template name.
    const std::string title = module.title.empty() ? module.prefab : module.title;
    GameObject* card = ui::CreateUIObject("Card " + title, parent);
    card->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = kChip;
    });
    // Hangs 6 units under the card's top edge. In a card 166 high the picture ends at 122, which
    // leaves 44 for the title.
    GameObject* picture = Place("Picture", card->transform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                                {0.0f, -6.0f}, {kPictureSize, kPictureSize});
    picture->AddComponent<ui::RawImage>([&](ui::RawImage& r) {
        r.texture = ModuleThumbnail(module.prefab);
        // Lets a press on the picture through to the card's button behind it.
        r.raycastTarget = false;
    });
    ui::Text* name =
        Label(card->transform(), "Title", title, 18, kInk, ui::TextAnchor::MiddleCenter, true);
    auto* nameRect = name->GetComponent<ui::RectTransform>();
    nameRect->anchorMin = {0.0f, 0.0f};
    nameRect->anchorMax = {1.0f, 0.0f};
    nameRect->pivot = {0.5f, 0.0f};
    // With the anchors stretched across the card, the width is relative: 156 - 8 = 148, so 4 units
    // stay free on either side.
    nameRect->sizeDelta = {-8.0f, kCardNameHeight};
    // The handler holds its own copies of the function and the template name, because the module
    // belongs to a list that is gone once the catalogue is built.
    card->AddComponent<ui::Button>()->onClick.Add(
        [pick, prefab = module.prefab] {
            if (pick) pick(prefab);
        },
        card);
}

ui::RectTransform* MakeScrollList(Transform* panel) {
    GameObject* view = ui::CreateUIObject("FurnitureList", panel);
    // Asks for no height of its own and takes what the heading leaves over. With its content's
    // height as the preferred one, the list would outgrow the panel instead of scrolling.
    view->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.flexibleHeight = 1.0f;
        e.preferredHeight = 0.0f;
    });
    view->AddComponent<ui::RectMask2D>();
    // Catches drags between the cards, so that the whole list scrolls.
    view->AddComponent<ui::Image>([](ui::Image& i) { i.color = {1, 1, 1, 0}; });
    GameObject* content = ui::CreateUIObject("Content", view->transform());
    auto* contentRect = content->GetComponent<ui::RectTransform>();
    // Pinned to the view's top edge and as wide as the view, so added rows make the content grow
    // downwards.
    contentRect->anchorMin = {0.0f, 1.0f};
    contentRect->anchorMax = {1.0f, 1.0f};
    contentRect->pivot = {0.5f, 1.0f};
    contentRect->sizeDelta = {0.0f, 0.0f};
    Arrange<ui::VerticalLayoutGroup>(content, 10.0f, {0.0f, 0.0f, 0.0f, 16.0f},
                                     ui::TextAnchor::UpperLeft)
        ->childForceExpandWidth = true;
    // Sets the content's height from its rows; the part that exceeds the view is what can be
    // scrolled.
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    view->AddComponent<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = contentRect;
        s.horizontal = false;
        s.scrollSensitivity = 40.0f;
    });
    return contentRect;
}

}  // namespace

GameObject* MakeInteriorCatalog(Transform* canvas, float topInset,
                                std::function<void(const std::string& prefab)> pick) {
    GameObject* panel = ui::CreateUIObject("FurnitureCatalog", canvas);
    panel->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(1.0f, 1.0f, 1.0f, 0.97f); });
    panel->AddComponent<FloorMapMenuPlacement>([&](FloorMapMenuPlacement& p) {
        p.topInset = topInset;
        // Comes to 2 * 156 + 48 = 360. Less the 16 of padding on either side, 328 remain, enough
        // for two cards and the 12 between them (324) but not for a third.
        p.sideWidth = 2.0f * kCardWidth + 3.0f * 16.0f;
        p.sheetShare = 0.40f;
        p.sheetMinHeight = 360.0f;
    });
    auto* column = Arrange<ui::VerticalLayoutGroup>(panel, 10.0f, {16.0f, 16.0f, 16.0f, 0.0f},
                                                    ui::TextAnchor::UpperLeft);
    column->childForceExpandWidth = true;
    // Keeps the heading at its own height, so that the spare room goes to the list alone.
    column->childForceExpandHeight = false;
    Label(panel->transform(), "Heading", "Furniture", 24, kInk, ui::TextAnchor::MiddleLeft, true);
    ui::RectTransform* content = MakeScrollList(panel->transform());
    for (const Group& group : Groups()) {
        Label(content->transform(), group.name + " heading", group.name, 19, kMuted,
              ui::TextAnchor::MiddleLeft, true);
        GameObject* grid = ui::CreateUIObject(group.name, content->transform());
        grid->AddComponent<ui::GridLayoutGroup>([](ui::GridLayoutGroup& g) {
            // The height is 116 + 44 + 6 = 166, the sum that the picture's and the title's places
            // in a card rely on.
            g.cellSize = {kCardWidth, kPictureSize + kCardNameHeight + 6.0f};
            g.spacing = {12.0f, 12.0f};
            g.childAlignment = ui::TextAnchor::UpperLeft;
        });
        for (const Module& m : group.modules) MakeCard(grid->transform(), m, pick);
    }
    return panel;
}

}  // namespace Tovrin
