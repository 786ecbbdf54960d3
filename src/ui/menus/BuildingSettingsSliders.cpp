#include "ui/menus/BuildingSettingsSliders.h"

#include "engine/math/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace Corvane::Designer::UI {

BuildingSettingsSliders::~BuildingSettingsSliders() {
    Disconnect();
}

AppController* BuildingSettingsSliders::EditableController() {
    AppController* app = AppController::Instance;
    return app && app->State() != AppController::States::PreviewBuilding ? app : nullptr;
}

void BuildingSettingsSliders::Connect(const engine::Object* owner) {
    const std::pair<const engine::Ref<engine::ui::Slider>*,
                    void (BuildingSettingsSliders::*)(float)>
        wiring[] = {
            {&wallsHeightSlider, &BuildingSettingsSliders::OnWallsHeightChange},
            {&doorsHeightSlider, &BuildingSettingsSliders::OnDoorsHeightChange},
            {&extWallsThicknessSlider, &BuildingSettingsSliders::OnExtWallsThicknessChange},
            {&intWallsThicknessSlider, &BuildingSettingsSliders::OnInttWallsThicknessChange},
            {&doorsThicknessSlider, &BuildingSettingsSliders::OnDoorsThicknessChange},
            {&windowsThicknessSlider, &BuildingSettingsSliders::OnWindowsThicknessChange},
            {&roofThicknessSlider, &BuildingSettingsSliders::OnRoofThicknessChange},
            {&roofOverhangSlider, &BuildingSettingsSliders::OnRoofOverhangChange},
            {&roofTypeSlider, &BuildingSettingsSliders::OnRoofTypeChange},
        };
    for (auto [slider, handler] : wiring)
        if (*slider)
            (*slider)->onValueChanged.Add([this, handler](float v) { (this->*handler)(v); }, owner);
    fileLoaded_ = Events::OnFileLoaded.Add([this](Events::FileType t) { OnFileLoaded(t); }, owner);
    stateChange_ = AppController::OnAppStateChange.Add(
        [this](AppController::States s) { OnAppStateChange(s); }, owner);
}

void BuildingSettingsSliders::Disconnect() {
    if (fileLoaded_) Events::OnFileLoaded.Remove(fileLoaded_);
    if (stateChange_) AppController::OnAppStateChange.Remove(stateChange_);
    fileLoaded_ = stateChange_ = 0;
}

void BuildingSettingsSliders::OnAppStateChange(AppController::States state) {
    if (!canvasGroup) return;
    const bool previewing = state == AppController::States::PreviewBuilding;
    canvasGroup->alpha = previewing ? 0.4f : 1.0f;
    canvasGroup->interactable = !previewing;
}

void BuildingSettingsSliders::OnFileLoaded(Events::FileType fileType) {
    if (fileType == Events::FileType::FloorMapFile) SetValues();
}

void BuildingSettingsSliders::SetValues() {
    const AppController* app = AppController::Instance;
    if (!app) return;
    // Each value is read just before its slider moves: a slider's handler writes only its own
    // setting.
    const std::pair<const engine::Ref<engine::ui::Slider>*, const float*> values[] = {
        {&wallsHeightSlider, &app->wallsHeight},
        {&doorsHeightSlider, &app->doorsHeight},
        {&extWallsThicknessSlider, &app->exteriorWallThickness},
        {&intWallsThicknessSlider, &app->interiorWallThickness},
        {&doorsThicknessSlider, &app->doorsThickness},
        {&windowsThicknessSlider, &app->windowsThickness},
        {&roofThicknessSlider, &app->roof.thickness},
        {&roofOverhangSlider, &app->roof.overhang},
    };
    for (auto [slider, value] : values)
        if (*slider) (*slider)->SetValue(*value);
    if (roofTypeSlider) roofTypeSlider->SetValue(static_cast<float>(app->roof.type));
}

void BuildingSettingsSliders::OnWallsHeightChange(float value) {
    AppController* app = EditableController();
    if (!app) return;
    app->wallsHeight = value;
    Events::OnRequestRebuildAllOpenings();
    Events::OnRequestRebuildAllRooms();
    Events::OnRequestRebuildBuilding();
}

void BuildingSettingsSliders::OnDoorsHeightChange(float value) {
    AppController* app = EditableController();
    if (!app) return;
    app->doorsHeight = value;
    Events::OnRequestRebuildAllOpenings();
    Events::OnRequestRebuildAllRooms();
    Events::OnRequestRebuildBuilding();
}

void BuildingSettingsSliders::OnExtWallsThicknessChange(float value) {
    AppController* app = EditableController();
    if (!app) return;
    app->exteriorWallThickness = value;
    Events::OnRequestRebuildBuilding();
}

void BuildingSettingsSliders::OnInttWallsThicknessChange(float value) {
    AppController* app = EditableController();
    if (!app) return;
    app->interiorWallThickness = value;
    Events::OnRequestRebuildAllRooms();
}

void BuildingSettingsSliders::OnDoorsThicknessChange(float value) {
    AppController* app = EditableController();
    if (!app) return;
    app->doorsThickness = value;
    Events::OnRequestRebuildAllOpenings();
    Events::OnRequestRebuildAllRooms();
}

void BuildingSettingsSliders::OnWindowsThicknessChange(float value) {
    AppController* app = EditableController();
    if (!app) return;
    app->windowsThickness = value;
    Events::OnRequestRebuildAllOpenings();
    Events::OnRequestRebuildAllRooms();
}

void BuildingSettingsSliders::OnRoofThicknessChange(float value) {
    AppController* app = EditableController();
    if (!app) return;
    app->roof.thickness = value;
    Events::OnRequestRebuildBuilding();
}

void BuildingSettingsSliders::OnRoofOverhangChange(float value) {
    AppController* app = EditableController();
    if (!app) return;
    app->roof.overhang = value;
    Events::OnRequestRebuildBuilding();
}

void BuildingSettingsSliders::OnRoofTypeChange(float value) {
    AppController* app = EditableController();
    if (!app) return;
    const int position = engine::Mathf::RoundToInt(value);
    if (position < 0 || position > 2) return;
    app->roof.type = static_cast<RoofType>(position);
    Events::OnRequestRebuildBuilding();
}

}  // namespace Corvane::Designer::UI
