/*
 * Shows the chosen option and, while open, a list of clickable rows that Show builds anew and Hide
 * destroys. SetValue, SetValueWithoutNotify and Select end in Set, which clamps the index, updates
 * the caption and may fire the event. The open state is held by the object references alone: a set
 * list_ means expanded. Since options is public, value() clamps again on reading, and code that
 * edits the vector directly has to call RefreshShownValue itself.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

constexpr int kListSortingOrder = 30000;

void DropObject(Ref<GameObject>& ref) {
    if (ref) {
        // Out of hit testing at once; gone at the end of the frame.
        ref->SetActive(false);
        Destroy(ref.get());
    }
    // Cleared at once, so IsExpanded() is already false while the object waits for the end of the
    // frame.
    ref.reset();
}

Canvas* AddSortedCanvas(GameObject* go, int order) {
    return go->AddComponent<Canvas>([order](Canvas& c) {
        // Without the override a nested canvas stays in its parent's order and the sortingOrder
        // below would have no effect.
        c.overrideSorting = true;
        c.sortingOrder = order;
    });
}

}  // namespace

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker sits under the root canvas, not under this object, so it would stay on screen
    // and keep catching presses if it were not removed here.
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

int Dropdown::value() const {
    if (options.empty()) return 0;
    // The list may have shrunk since value_ was stored: 4 with three options left reads as 2.
    return std::clamp(value_, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

// Compares clamped values, so with three options and 2 chosen, asking for 9 stores 2 and fires
// nothing. The value and caption are updated before listeners run, so they see the new state.
void Dropdown::Set(int index, bool notify) {
    int old = value();
    value_ = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
    if (notify && !options.empty() && value() != old) onValueChanged.Invoke(value());
}

void Dropdown::RefreshShownValue() {
    const OptionData* o = options.empty() ? nullptr : &options[value()];
    if (captionText) captionText->text = o ? o->text : std::string();
    if (captionImage) {
        captionImage->sprite = o ? o->image : std::string();
        captionImage->SetEnabled(o && !o->image.empty());
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& opts) {
    options.insert(options.end(), opts.begin(), opts.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || options.empty()) return;
    Canvas* here = rectTransform() ? rectTransform()->canvas() : nullptr;
    if (!here) return;
    // A nested canvas may cover just part of the screen; the root covers it whole, so the blocker
    // goes there.
    Canvas* root = here->rootCanvas();

    // A clear full-screen blocker under the list: a press anywhere else closes it.
    GameObject* blocker = CreateUIObject("Blocker", root->transform());
    blocker->GetComponent<RectTransform>()->StretchToParent();
    // One below the list, so the rows are hit first and the blocker catches what misses them.
    AddSortedCanvas(blocker, kListSortingOrder - 1);
    // Hit testing goes through graphics, so the blocker needs one even though it shows nothing.
    blocker->AddComponent<Image>([](Image& i) { i.color = Color::clear(); });
    blocker->AddComponent<Button>()->onClick.Add([this] { Hide(); }, this);
    blocker_ = Ref<GameObject>(blocker);

    GameObject* list = CreateUIObject("Dropdown List", transform());
    auto* listRt = list->GetComponent<RectTransform>();
    float height = itemHeight * static_cast<float>(options.size());
    // Anchored to the dropdown's bottom edge with the pivot on the list's top edge, the list hangs
    // below at the dropdown's width. Five options of height 40 make it 200 tall.
    listRt->anchorMin = Vector2(0.0f, 0.0f);
    listRt->anchorMax = Vector2(1.0f, 0.0f);
    listRt->pivot = Vector2(0.5f, 1.0f);
    listRt->anchoredPosition = Vector2(0.0f);
    listRt->sizeDelta = Vector2(0.0f, height);
    // Opens upwards when there is no room below.
    if (listRt->ScreenRect().yMin() < 0.0f) {
        // Swapping the anchors to the top edge and the pivot to the bottom makes the same size and
        // zero offset extend upwards.
        listRt->anchorMin = Vector2(0.0f, 1.0f);
        listRt->anchorMax = Vector2(1.0f, 1.0f);
        listRt->pivot = Vector2(0.5f, 0.0f);
    }
    AddSortedCanvas(list, kListSortingOrder);
    list->AddComponent<Image>();
    list_ = Ref<GameObject>(list);

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item =
            CreateUIObject("Item " + std::to_string(i) + ": " + options[i].text, list->transform());
        auto* rt = item->GetComponent<RectTransform>();
        rt->anchorMin = Vector2(0.0f, 1.0f);
        rt->anchorMax = Vector2(1.0f, 1.0f);
        rt->pivot = Vector2(0.5f, 1.0f);
        // Rows stack down from the list's top edge: at height 40, row 2 starts at -80.
        rt->anchoredPosition = Vector2(0.0f, -itemHeight * static_cast<float>(i));
        rt->sizeDelta = Vector2(0.0f, itemHeight);
        item->AddComponent<Image>();
        // Captured by value, because the click comes long after the loop has ended.
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.Add([this, index] { Select(index); }, this);

        GameObject* label = CreateUIObject("Item Label", item->transform());
        label->GetComponent<RectTransform>()->StretchToParent();
        label->AddComponent<Text>([&](Text& t) {
            t.text = options[i].text;
            t.alignment = TextAnchor::MiddleLeft;
            // Leaves the row's own image as the thing the pointer hits.
            t.raycastTarget = false;
            if (captionText) {
                t.fontSize = captionText->fontSize;
                t.color = captionText->color;
            }
        });
    }
}

void Dropdown::Hide() {
    DropObject(list_);
    DropObject(blocker_);
}

void Dropdown::Select(int index) {
    // Listeners of onValueChanged run while the list is still open, as it closes after the value
    // is set.
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

}  // namespace engine::ui
