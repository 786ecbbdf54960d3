#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/FloorMapRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace Tovrin {
class UIButton;
}

namespace Corvane::Designer {

class ControlPointsController;
class IObjectDrawer;
class UIBaseItem;

using OnSequenceItemHandler =
    engine::Event<const DataModel::FloorMapItem&, DataModel::FloorMapItemType>;
using OnSequenceItemUIHandler = engine::Event<UIBaseItem*, bool>;

// The menu entry of one drawn item. Its controls are the live store of the item's parameters;
// it owns the item's control-point controller and drawer. Every control but the draw button is
// optional and skipped when absent.
class UIBaseItem : public engine::Behaviour {
  public:
    UIBaseItem();
    ~UIBaseItem() override;
    // What FindObjectsOfType<UIBaseItem>() gives, without a walk of the scene: every new entry
    // switches the others out of draw mode when it starts.
    static std::vector<UIBaseItem*> Live();

    // Links to the pieces that own these answers (the view manager and the naming dialog).
    // Unset, nothing happens.
    static inline std::function<void()> disableWall;
    // The view manager's blueprint-view button.
    static inline std::function<Tovrin::UIButton*()> bluePrintView;
    static inline std::function<void(UIBaseItem*)> displayForRenameX;

    DataModel::FloorMapItemType sequencingItemType = DataModel::FloorMapItemType::Room;
    engine::Ref<engine::ui::Button> displayBtn, delBtn, duplicateBtn, isolateBtn,
        horizontalMirrorBtn, verticalMirrorBtn, drawBtn;
    // The isolate button pressed last, in any entry.
    static inline engine::Ref<engine::ui::Button> selected_isolateBtn;
    engine::Ref<engine::ui::Text> nameInputText;
    engine::Ref<engine::ui::Slider> widthInput, heightInput, yposInput;
    engine::Ref<engine::ui::Toggle> hasWindowToggle, isOpenToggle;
    engine::Ref<engine::ui::Slider> windowFrameSizeInput, windowSizeHInput, windowSizeVInput;
    engine::Ref<engine::ui::Slider> windowSubDivHInput, windowSubDivVInput;
    engine::Ref<engine::ui::Image> img;
    bool displayed = true;
    bool folded = true;
    bool drawModeEnabled = true;
    engine::Color colorDisplayed = engine::Color::white();
    engine::Color colorHidden{0.8f, 0.8f, 0.8f, 1.0f};
    engine::Ref<ControlPointsController> cpc;

    OnSequenceItemHandler OnChangeSettings;
    OnSequenceItemHandler OnDuplicate;
    OnSequenceItemUIHandler OnIsolate;
    OnSequenceItemUIHandler OnDrawModeToggled;

    IObjectDrawer* drawer() const;
    void SetDrawer(IObjectDrawer* value);
    // Set by Delete: the item is on its way out and no longer part of the plan.
    bool IsDeleted() const { return deleted_; }

    std::optional<std::string> Name() const;
    void SetName(const std::string& value);
    float Width() const;
    void SetWidth(float value);
    float Height() const;
    void SetHeight(float value);
    float YPos() const;
    void SetYPos(float value);
    bool HasWindow() const;
    void SetHasWindow(bool value);
    bool IsOpen() const;
    void SetIsOpen(bool value);
    float WindowFrameSize() const;
    void SetWindowFrameSize(float value);
    float WindowSizeH() const;
    void SetWindowSizeH(float value);
    float WindowSizeV() const;
    void SetWindowSizeV(float value);
    int WindowSubDivH() const;
    void SetWindowSubDivH(int value);
    int WindowSubDivV() const;
    void SetWindowSubDivV(int value);

    void SetDisplayed(bool v);
    void RenameButtonClicke();
    void OnChangeDimensions(float) { BroadcastChange(false); }
    void OnChangeSubDiv(int) { BroadcastChange(false); }
    void OnChangeHasWindowToggle(bool) { BroadcastChange(false); }
    void OnChangeName(const std::string&) {}
    void BroadcastChange(bool resetPlayback);

    virtual void ToggleDrawMode(bool active, bool sendEvent, bool hideGhost);
    virtual void OnClickDraw();
    void OnClickDisplay();
    void OnClickIsolate();
    void DisableAllDisplayButtion(bool b);
    void OnClickDuplicate();
    void OnClickDelete();
    void Delete();

    virtual DataModel::FloorMapItem GetData() const;
    virtual void SetData(const DataModel::FloorMapItem& data);

    void Start() override;
    void OnDestroy() override;

  private:
    void MirrorHorizontal();
    void MirrorVertical();

    engine::Ref<engine::Behaviour> drawer_;
    bool deleted_ = false;
};

}  // namespace Corvane::Designer
