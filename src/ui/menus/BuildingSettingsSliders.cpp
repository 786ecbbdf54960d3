/*
 * Ties the building settings sliders to the application controller in both directions. A moved
 * slider runs its handler, which stores the value and raises the rebuild requests for what depends
 * on it; a loaded floor map sends the stored settings back through SetValues. Both directions walk
 * the table from Rows, which pairs each slider with its handler and its setting. Handlers get the
 * controller from EditableController, so they change nothing during the preview.
 */
#include "ui/menus/BuildingSettingsSliders.h"

#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace Corvane::Designer::UI {

// Built once on first use and shared by all instances, since it holds member pointers rather than
// sliders. A new slider needs a row here, or it is neither wired nor loaded.
const std::vector<BuildingSettingsSliders::Row>& BuildingSettingsSliders::Rows() {
    using S = BuildingSettingsSliders;
    // In the order the sliders are loaded.
    static const std::vector<Row> rows{
        {&S::wallsHeightSlider, &S::OnWallsHeightChange,
         [](const AppController& a) { return a.wallsHeight; }},
        {&S::doorsHeightSlider, &S::OnDoorsHeightChange,
         [](const AppController& a) { return a.doorsHeight; }},
        {&S::extWallsThicknessSlider, &S::OnExtWallsThicknessChange,
         [](const AppController& a) { return a.exteriorWallThickness; }},
        {&S::intWallsThicknessSlider, &S::OnInttWallsThicknessChange,
         [](const AppController& a) { return a.interiorWallThickness; }},
        {&S::doorsThicknessSlider, &S::OnDoorsThicknessChange,
         [](const AppController& a) { return a.doorsThickness; }},
        {&S::windowsThicknessSlider, &S::OnWindowsThicknessChange,
         [](const AppController& a) { return a.windowsThickness; }},
        {&S::roofThicknessSlider, &S::OnRoofThicknessChange,
         [](const AppController& a) { return a.roof.thickness; }},
        {&S::roofOverhangSlider, &S::OnRoofOverhangChange,
         [](const AppController& a) { return a.roof.overhang; }},
        {&S::roofTypeSlider, &S::OnRoofTypeChange,
         [](const AppController& a) { return static_cast<float>(a.roof.type); }},
    };
    return rows;
}

BuildingSettingsSliders::~BuildingSettingsSliders() {
    // The two event subscriptions hold a plain `this`, so they have to go before the object does.
    Disconnect();
}

// Null means "change nothing"; callers must test it before writing a setting.
AppController* BuildingSettingsSliders::EditableController() {
    AppController* app = AppController::Instance;
    return app && app->State() != AppController::States::PreviewBuilding ? app : nullptr;
}

// Call Disconnect before connecting again: a second call would add the handlers twice and
// overwrite the tokens needed to remove the first subscriptions.
void BuildingSettingsSliders::Connect(const engine::Object* owner) {
    for (const Row& row : Rows()) {
        // A panel may leave out sliders; their rows are skipped.
        if (const engine::Ref<engine::ui::Slider>& slider = this->*row.slider)
            slider->onValueChanged.Add(
                [this, handler = row.handler](float v) { (this->*handler)(v); }, owner);
    }
    fileLoaded_ = Events::OnFileLoaded.Add([this](Events::FileType t) { OnFileLoaded(t); }, owner);
    stateChange_ = AppController::OnAppStateChange.Add(
        [this](AppController::States s) { OnAppStateChange(s); }, owner);
}

void BuildingSettingsSliders::Disconnect() {
    if (fileLoaded_) Events::OnFileLoaded.Remove(fileLoaded_);
    if (stateChange_) AppController::OnAppStateChange.Remove(stateChange_);
    // Zero stands for "not subscribed", which makes a repeated Disconnect, such as the one from
    // the destructor, do nothing.
    fileLoaded_ = stateChange_ = 0;
}

// Affects only how the panel looks and reacts; the handlers check for the preview themselves, so a
// value set from code is held off too.
void BuildingSettingsSliders::OnAppStateChange(AppController::States state) {
    if (!canvasGroup) return;
    const bool previewing = state == AppController::States::PreviewBuilding;
    canvasGroup->alpha = previewing ? 0.4f : 1.0f;
    canvasGroup->interactable = !previewing;
}

void BuildingSettingsSliders::OnFileLoaded(Events::FileType fileType) {
    // Other file types leave the sliders as they are.
    if (fileType == Events::FileType::FloorMapFile) SetValues();
}

void BuildingSettingsSliders::SetValues() {
    AppController* app = AppController::Instance;
    if (!app) return;
    for (const Row& row : Rows()) {
        const engine::Ref<engine::ui::Slider>& slider = this->*row.slider;
        if (!slider) continue;
        // A slider that moves calls its handler from within this call, so the setting may already
        // be rewritten when the next line compares. For example, a stored 5 with a slider standing
        // at its maximum of 4 causes no move; 4 differs from 5, and the handler is called directly
        // to store 4.
        slider->SetValue(row.setting(*app));
        // A slider already at the end that limits the stored value does not move, yet the
        // limited value must become the setting, as it does when the slider moves.
        if (slider->value() != row.setting(*app)) (this->*row.handler)(slider->value());
    }
}

// The new height is stored before the requests go out, so that whatever answers them reads the new
// value. Handlers that raise several requests keep one order: openings, rooms, building.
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

// Exterior walls ask only for the building, without openings or rooms.
void BuildingSettingsSliders::OnExtWallsThicknessChange(float value) {
    AppController* app = EditableController();
    if (!app) return;
    app->exteriorWallThickness = value;
    Events::OnRequestRebuildBuilding();
}

// Interior walls ask only for the rooms, the counterpart of the exterior handler.
void BuildingSettingsSliders::OnInttWallsThicknessChange(float value) {
    AppController* app = EditableController();
    if (!app) return;
    app->interiorWallThickness = value;
    Events::OnRequestRebuildAllRooms();
}

// Doors and windows share this pattern: a new thickness asks for openings and rooms but not for
// the building.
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

// The roof settings sit in the controller's `roof` member, and a change to one of them asks for
// the building alone.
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
    // The slider delivers a float, so it is rounded to a position first: 1.2 gives 1, while 2.6
    // gives 3 and is turned away below.
    const int position = engine::Mathf::RoundToInt(value);
    // Checked before the cast, so that no number without a roof type reaches the setting; the old
    // type stays and no rebuild is requested.
    if (position < 0 || position > 2) return;
    app->roof.type = static_cast<RoofType>(position);
    Events::OnRequestRebuildBuilding();
}

}  // namespace Corvane::Designer::UI
