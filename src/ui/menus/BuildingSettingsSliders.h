#pragma once

#include <vector>

#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::ui {
class CanvasGroup;
class Slider;
}  // namespace engine::ui

namespace Corvane::Designer::UI {

// The nine sliders of the settings that apply to the whole building, shared by the settings
// panels. A slider writes its setting into the application controller and asks for the parts of
// the building that depend on it to be rebuilt; nothing changes while the building is previewed.
// A loaded floor map puts its settings back into the sliders.
class BuildingSettingsSliders {
  public:
    using Events = Corvane::Events::GameEditorEvents;

    // Each optional.
    engine::Ref<engine::ui::Slider> wallsHeightSlider;
    engine::Ref<engine::ui::Slider> doorsHeightSlider;
    engine::Ref<engine::ui::Slider> extWallsThicknessSlider;
    engine::Ref<engine::ui::Slider> intWallsThicknessSlider;
    engine::Ref<engine::ui::Slider> doorsThicknessSlider;
    engine::Ref<engine::ui::Slider> windowsThicknessSlider;
    engine::Ref<engine::ui::Slider> roofThicknessSlider;
    engine::Ref<engine::ui::Slider> roofOverhangSlider;
    // Whole positions 0, 1, 2: flat, hipped, gabled.
    engine::Ref<engine::ui::Slider> roofTypeSlider;
    // Dims and locks the panel during the building preview.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    virtual ~BuildingSettingsSliders();

    void OnAppStateChange(AppController::States state);
    void OnFileLoaded(Events::FileType fileType);
    // Puts the controller's settings into the sliders; each slider that moves runs its handler
    // as a user's change would. A value outside a slider's range is limited by the slider and
    // the limited value written back, also when the slider was already there.
    virtual void SetValues();

    void OnWallsHeightChange(float value);
    void OnDoorsHeightChange(float value);
    void OnExtWallsThicknessChange(float value);
    void OnInttWallsThicknessChange(float value);
    void OnDoorsThicknessChange(float value);
    void OnWindowsThicknessChange(float value);
    void OnRoofThicknessChange(float value);
    void OnRoofOverhangChange(float value);
    // The value rounded, halves to the even neighbour, names the roof type by position; a
    // position outside 0..2 names none and changes nothing.
    void OnRoofTypeChange(float value);

  protected:
    // The controller when a setting may change now: there is one and it is not previewing.
    static AppController* EditableController();
    // Wires the present sliders to their handlers and subscribes to loaded files and state
    // changes, all on behalf of the panel `owner`.
    void Connect(const engine::Object* owner);
    void Disconnect();

  private:
    // A slider, its handler and the setting it shows.
    struct Row {
        engine::Ref<engine::ui::Slider> BuildingSettingsSliders::*slider;
        void (BuildingSettingsSliders::*handler)(float);
        float (*setting)(const AppController&);
    };
    static const std::vector<Row>& Rows();

    engine::EventToken fileLoaded_ = 0, stateChange_ = 0;
};

}  // namespace Corvane::Designer::UI
