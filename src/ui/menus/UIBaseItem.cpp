/*
 * Links one floor-map item's controls to its drawing. The parameters are read from and written to
 * the sliders and toggles themselves, so GetData builds a record from what they hold and SetData
 * fills them from one. Start connects the controls, after which a changed slider or toggle sends a
 * fresh record through OnChangeSettings. The points controller cpc and the drawer are shown and
 * hidden by SetDisplayed and destroyed by Delete. The constructor and destructor keep the registry
 * behind Live up to date.
 */
#include "ui/menus/UIBaseItem.h"

#include "core/GameEditorEvents.h"
#include "core/RCLogger.h"
#include "editor/ControlPointsController.h"
#include "editor/IObjectDrawer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/menus/UIButton.h"
#include "ui/projects/AlertPopup.h"

namespace Corvane::Designer {

namespace {

using engine::Ref;
using engine::ui::Slider;
using engine::ui::Toggle;

// The fallback stands in for a slider the entry does not have: a missing width reads as 1, a
// missing window size as 0.
float SliderOr(const Ref<Slider>& s, float fallback) {
    return s ? s->value() : fallback;
}
void SetSlider(const Ref<Slider>& s, float v) {
    if (s) s->SetValue(v);
}
// The registry is created on first use and never deleted, so an entry destroyed while the program
// exits can still remove itself.
engine::ComponentRegistry& Entries() {
    static auto* registry = new engine::ComponentRegistry();
    return *registry;
}

bool ToggleOr(const Ref<Toggle>& t) {
    return t && t->isOn();
}
void SetToggle(const Ref<Toggle>& t, bool v) {
    if (t) t->SetIsOn(v);
}
// The slider holds a float, but a subdivision is a whole count; halves go to the even neighbour,
// so 2.5 gives 2 and 3.5 gives 4.
int SubDivOr(const Ref<Slider>& s) {
    return s ? engine::Mathf::RoundToInt(s->value()) : 0;
}
// Null when there is no button or nothing at or below it carries a UIButton, so callers must
// check.
Tovrin::UIButton* ToggleButtonOf(const Ref<engine::ui::Button>& b) {
    return b ? b->gameObject()->GetComponentInChildren<Tovrin::UIButton>(true) : nullptr;
}

}  // namespace

UIBaseItem::UIBaseItem() {
    Entries().Add(this);
}

UIBaseItem::~UIBaseItem() {
    Entries().Remove(this);
}

std::vector<UIBaseItem*> UIBaseItem::Live() {
    return Entries().Live<UIBaseItem>();
}

IObjectDrawer* UIBaseItem::drawer() const {
    // The reference is kept as a Behaviour and cast across to the drawer interface on each call;
    // the result is null when no drawer is set.
    return dynamic_cast<IObjectDrawer*>(drawer_.get());
}

void UIBaseItem::SetDrawer(IObjectDrawer* value) {
    // A drawer that is not also a Behaviour ends up stored as null.
    drawer_ = dynamic_cast<engine::Behaviour*>(value);
}

std::optional<std::string> UIBaseItem::Name() const {
    // No label gives nullopt, which is distinct from a label whose text is empty.
    if (!nameInputText) return std::nullopt;
    return nameInputText->text;
}
void UIBaseItem::SetName(const std::string& value) {
    if (nameInputText) nameInputText->text = value;
}
float UIBaseItem::Width() const {
    return SliderOr(widthInput, 1.0f);
}
void UIBaseItem::SetWidth(float value) {
    SetSlider(widthInput, value);
}
float UIBaseItem::Height() const {
    return SliderOr(heightInput, 1.0f);
}
void UIBaseItem::SetHeight(float value) {
    SetSlider(heightInput, value);
}
float UIBaseItem::YPos() const {
    return SliderOr(yposInput, 1.0f);
}
void UIBaseItem::SetYPos(float value) {
    SetSlider(yposInput, value);
}
bool UIBaseItem::HasWindow() const {
    return ToggleOr(hasWindowToggle);
}
void UIBaseItem::SetHasWindow(bool value) {
    SetToggle(hasWindowToggle, value);
}
bool UIBaseItem::IsOpen() const {
    return ToggleOr(isOpenToggle);
}
void UIBaseItem::SetIsOpen(bool value) {
    SetToggle(isOpenToggle, value);
}
float UIBaseItem::WindowFrameSize() const {
    return SliderOr(windowFrameSizeInput, 0.0f);
}
void UIBaseItem::SetWindowFrameSize(float value) {
    SetSlider(windowFrameSizeInput, value);
}
float UIBaseItem::WindowSizeH() const {
    return SliderOr(windowSizeHInput, 0.0f);
}
void UIBaseItem::SetWindowSizeH(float value) {
    SetSlider(windowSizeHInput, value);
}
float UIBaseItem::WindowSizeV() const {
    return SliderOr(windowSizeVInput, 0.0f);
}
void UIBaseItem::SetWindowSizeV(float value) {
    SetSlider(windowSizeVInput, value);
}
int UIBaseItem::WindowSubDivH() const {
    return SubDivOr(windowSubDivHInput);
}
void UIBaseItem::SetWindowSubDivH(int value) {
    SetSlider(windowSubDivHInput, static_cast<float>(value));
}
int UIBaseItem::WindowSubDivV() const {
    return SubDivOr(windowSubDivVInput);
}
void UIBaseItem::SetWindowSubDivV(int value) {
    SetSlider(windowSubDivVInput, static_cast<float>(value));
}

void UIBaseItem::Start() {
    img = GetComponent<engine::ui::Image>();
    auto wire = [this](const Ref<engine::ui::Button>& b, void (UIBaseItem::*m)()) {
        // Handlers are added as object and method pairs so that OnDestroy can remove the same
        // pairs.
        if (b) b->onClick.Add(this, m);
    };
    wire(delBtn, &UIBaseItem::OnClickDelete);
    wire(displayBtn, &UIBaseItem::OnClickDisplay);
    wire(duplicateBtn, &UIBaseItem::OnClickDuplicate);
    wire(isolateBtn, &UIBaseItem::OnClickIsolate);
    wire(horizontalMirrorBtn, &UIBaseItem::MirrorHorizontal);
    wire(verticalMirrorBtn, &UIBaseItem::MirrorVertical);
    wire(drawBtn, &UIBaseItem::OnClickDraw);
    for (const Ref<Slider>* s :
         {&widthInput, &heightInput, &yposInput, &windowFrameSizeInput, &windowSizeHInput,
          &windowSizeVInput, &windowSubDivHInput, &windowSubDivVInput})
        if (*s) (*s)->onValueChanged.Add(this, &UIBaseItem::OnChangeDimensions);
    for (const Ref<Toggle>* t : {&hasWindowToggle, &isOpenToggle})
        if (*t) (*t)->onValueChanged.Add(this, &UIBaseItem::OnChangeHasWindowToggle);
    if (cpc) {
        // The row and the drawer take the path's colour. This comes before SetDisplayed, which
        // paints the row with colorDisplayed.
        colorDisplayed = cpc->pathColor;
        if (IObjectDrawer* d = drawer()) d->SetDrawingColor(colorDisplayed);
    }
    SetDisplayed(true);
    // Announces the starting draw mode to listeners, and leaves the ghost alone even when the mode
    // is off.
    ToggleDrawMode(drawModeEnabled, true, false);
}

void UIBaseItem::OnDestroy() {
    auto unwire = [this](const Ref<engine::ui::Button>& b, void (UIBaseItem::*m)()) {
        if (b) b->onClick.Remove(this, m);
    };
    unwire(delBtn, &UIBaseItem::OnClickDelete);
    unwire(displayBtn, &UIBaseItem::OnClickDisplay);
    unwire(duplicateBtn, &UIBaseItem::OnClickDuplicate);
    unwire(isolateBtn, &UIBaseItem::OnClickIsolate);
    unwire(horizontalMirrorBtn, &UIBaseItem::MirrorHorizontal);
    unwire(verticalMirrorBtn, &UIBaseItem::MirrorVertical);
    unwire(drawBtn, &UIBaseItem::OnClickDraw);
    for (const Ref<Slider>* s : {&widthInput, &heightInput, &yposInput})
        if (*s) (*s)->onValueChanged.Remove(this, &UIBaseItem::OnChangeDimensions);
    OnChangeSettings.Clear();
    OnDuplicate.Clear();
    OnIsolate.Clear();
}

void UIBaseItem::MirrorHorizontal() {
    if (cpc) cpc->Mirror(true);
}

void UIBaseItem::MirrorVertical() {
    if (cpc) cpc->Mirror(false);
}

void UIBaseItem::SetDisplayed(bool v) {
    displayed = v;
    // Only the row's colour changes here; the entry itself stays active so that it can be switched
    // on again.
    if (img) img->color = v ? colorDisplayed : colorHidden;
    if (cpc) cpc->gameObject()->SetActive(v);
    if (IObjectDrawer* d = drawer()) d->GO()->SetActive(v);
}

void UIBaseItem::RenameButtonClicke() {
    if (displayForRenameX) displayForRenameX(this);
}

void UIBaseItem::BroadcastChange(bool) {
    // The record is built only when someone listens, since GetData reads every control and the
    // point lists.
    if (OnChangeSettings.HasSubscribers()) OnChangeSettings(GetData(), sequencingItemType);
}

// Takes the wanted state rather than flipping it, and brings the field, the points controller and
// the draw button into line before listeners hear of it.
void UIBaseItem::ToggleDrawMode(bool active, bool sendEvent, bool hideGhost) {
    RCLogger::Log(
        std::string("[UIBaseItem] SetDrawModeEnabled drawMode:") + (active ? "True" : "False"),
        RCLogger::LogCategory::Floormap);
    drawModeEnabled = active;
    if (cpc) cpc->SetIsDrawing(active);
    if (Tovrin::UIButton* toggle = ToggleButtonOf(drawBtn)) {
        if (active)
            toggle->itOn();
        else
            toggle->itOff();
    }
    if (sendEvent) OnDrawModeToggled(this, active);
    // The ghost is hidden only on leaving draw mode, and only if the caller asks for it.
    if (hideGhost && !active && cpc) cpc->HideGhost();
}

void UIBaseItem::OnClickDraw() {
    drawModeEnabled = !drawModeEnabled;
    ToggleDrawMode(drawModeEnabled, true, true);
}

void UIBaseItem::OnClickDisplay() {
    if (displayed) {
        // The wall hook runs only when the item is being hidden, and before its objects are
        // switched off.
        if (disableWall) disableWall();
        SetDisplayed(false);
    } else {
        SetDisplayed(true);
    }
}

void UIBaseItem::OnClickIsolate() {
    // The selected button is shared by all entries. Pressing isolate in a second entry switches
    // the first one's button off, while pressing the same button again skips this step.
    if (selected_isolateBtn && selected_isolateBtn != isolateBtn) {
        if (Tovrin::UIButton* previous = ToggleButtonOf(selected_isolateBtn)) previous->itOff();
        if (disableWall) disableWall();
    }
    selected_isolateBtn = isolateBtn;
    OnIsolate(this, true);
    // This comes after the event so that the isolated item ends up shown even if a listener has
    // just hidden it along with the others.
    SetDisplayed(true);
}

// With true, presses the display buttons in the whole list that are on, then locks them all; with
// false, only unlocks them and shows nothing again.
void UIBaseItem::DisableAllDisplayButtion(bool b) {
    engine::Transform* list = transform()->parent();
    if (!list) return;
    std::vector<Tovrin::UIButton*> buttons;
    for (Tovrin::UIButton* button :
         list->gameObject()->GetComponentsInChildren<Tovrin::UIButton>(true))
        if (button->gameObject()->name == "displaybtn" && button->transform() != list)
            buttons.push_back(button);
    // The blueprint button is pressed after the display buttons are gathered but before any of
    // them is pressed.
    if (b && bluePrintView)
        if (Tovrin::UIButton* blueprint = bluePrintView()) blueprint->ButtonClicked();
    for (Tovrin::UIButton* button : buttons) {
        if (b && button->currentStatus) button->ButtonClicked();
        if (button->button) button->button->interactable = !b;
    }
}

void UIBaseItem::OnClickDuplicate() {
    if (OnDuplicate.HasSubscribers()) OnDuplicate(GetData(), sequencingItemType);
}

void UIBaseItem::OnClickDelete() {
    AlertPopup* popup = AlertPopup::ShowAlert(
        "confirm", "Confirm?", "Do you really want to delete this sequence?", true, "Cancel");
    // Nothing is removed until the user confirms; without a popup the item simply stays.
    if (popup) popup->OnClickOKEvent.Add(this, &UIBaseItem::Delete);
}

void UIBaseItem::Delete() {
    // A second confirmation must not destroy the objects or request the rebuild again.
    if (deleted_) return;
    deleted_ = true;
    // Destroyed objects stay in the scene until the end of the frame, so the rebuild requested
    // below would still find them: they leave the scene's searches (which skip inactive
    // objects) at once.
    if (ControlPointsController* c = cpc.get()) {
        engine::Transform* t = c->transform();
        // Destruction waits for the end of the frame, so childCount stays the same and counting
        // upwards reaches every child.
        for (int i = 0; i < t->childCount(); ++i) engine::Destroy(t->GetChild(i)->gameObject());
        c->gameObject()->SetActive(false);
        engine::Destroy(c->gameObject());
    }
    if (IObjectDrawer* d = drawer()) {
        d->GO()->SetActive(false);
        engine::Destroy(d->GO());
    }
    // The entry goes inactive before the rebuild request for the same reason as its drawing, and
    // is destroyed only after it.
    gameObject()->SetActive(false);
    Events::GameEditorEvents::OnRequestRebuildAllRooms();
    engine::Destroy(gameObject());
}

// Reads the controls as they stand now, so absent ones contribute their fallback values.
DataModel::FloorMapItem UIBaseItem::GetData() const {
    DataModel::FloorMapItem item;
    item.type = DataModel::FloorMapItemTypeName(sequencingItemType);
    item.name = Name();
    item.width = Width();
    item.height = Height();
    item.ypos = YPos();
    item.hasWindow = HasWindow();
    item.isOpen = IsOpen();
    item.windowFrameSize = WindowFrameSize();
    item.windowSizeH = WindowSizeH();
    item.windowSizeV = WindowSizeV();
    item.windowSubDivH = WindowSubDivH();
    item.windowSubDivV = WindowSubDivV();
    if (ControlPointsController* c = cpc.get()) {
        item.normalizedPositions = DataModel::MakeList(c->GetNormalizedPositionList());
        item.directions = DataModel::MakeList(c->GetPointsDirectionList());
    } else {
        // Without a controller the record still carries a list of positions, an empty one, while
        // directions keeps its default.
        item.normalizedPositions = DataModel::MakeList<engine::Vector3>();
    }
    return item;
}

// Restores the type and the controls only: the positions and directions in the record are not
// applied here, and values for absent controls are dropped.
void UIBaseItem::SetData(const DataModel::FloorMapItem& data) {
    sequencingItemType = DataModel::ParseFloorMapItemType(data.type);
    SetName(data.name.value_or(""));
    SetWidth(data.width);
    SetHeight(data.height);
    SetYPos(data.ypos);
    SetHasWindow(data.hasWindow);
    SetIsOpen(data.isOpen);
    SetWindowFrameSize(data.windowFrameSize);
    SetWindowSizeH(data.windowSizeH);
    SetWindowSizeV(data.windowSizeV);
    SetWindowSubDivH(data.windowSubDivH);
    SetWindowSubDivV(data.windowSubDivV);
}

}  // namespace Corvane::Designer
