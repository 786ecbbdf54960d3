#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Image;
class Text;

// A closed control that shows the chosen option; a click opens a list of the options above
// everything else (its own canvas, sorting order 30000) with a full-screen blocker behind it.
// Picking an option (a click on its row, or Select) chooses it and closes the list; a click on
// the blocker closes it without a change. onValueChanged fires only on a real change.
class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite name, may be empty
    };

    std::vector<OptionData> options;
    // Shows the chosen option's text and image; optional.
    Ref<Text> captionText;
    Ref<Image> captionImage;
    // Height of one row of the open list, in interface units.
    float itemHeight = 40.0f;
    Event<int> onValueChanged;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The chosen option's index; options.empty() reads as 0.
    int value() const;
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& opts);
    void ClearOptions();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // Chooses an option as the user would from the open list, and closes it.
    void Select(int index);

    void OnPointerClick(PointerEventData& e) override;

  private:
    void Set(int index, bool notify);
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine::ui
