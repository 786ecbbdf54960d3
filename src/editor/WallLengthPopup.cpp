/*
 * Shows a wall's length in a text field and applies what is typed back to the wall. Awake connects
 * the buttons and the controllers' hook; the hook calls Show, which remembers the point and fills
 * the field. Apply reads the field through ParseLength and either passes the metres to the point's
 * controller and hides, or shows the refusal and focuses the field again. Button clicks and keys
 * end in the same Apply and Hide.
 */
#include "editor/WallLengthPopup.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/RCLogger.h"
#include "editor/ControlPoint.h"
#include "editor/ControlPointsController.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Tovrin {

using Corvane::Designer::ControlPoint;
using Corvane::Designer::ControlPointsController;

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string RangeMessage() {
    char text[64];
    std::snprintf(text, sizeof text, "Enter a length from %.2f m to %.0f m",
                  static_cast<double>(WallLengthPopup::MinLength),
                  static_cast<double>(WallLengthPopup::MaxLength));
    return text;
}

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

WallLengthPopup::Parsed WallLengthPopup::ParseLength(std::string_view text) {
    std::string number(Trim(text));
    if (!number.empty() && (number.back() == 'm' || number.back() == 'M')) {
        number.pop_back();
        // Trimmed a second time for the space before the unit: "3.75 m" has become "3.75 " here.
        number = std::string(Trim(number));
    }
    if (number.empty()) return {std::nullopt, "Enter the wall's length in metres"};
    // from_chars does not accept a leading plus.
    if (number.front() == '+') number.erase(0, 1);
    // A comma counts as the decimal sign only where there is no point: "3,75" becomes "3.75",
    // while "1,234.5" keeps its comma and is refused below.
    if (number.find('.') == std::string::npos)
        if (auto comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    double value = 0.0;
    const char* end = number.data() + number.size();
    const auto [at, error] = std::from_chars(number.data(), end, value);
    // Only plain decimals: from_chars also reads "inf" and "nan".
    const bool plain = !number.empty() && (std::isdigit(static_cast<unsigned char>(number[0])) ||
                                           number[0] == '.' || number[0] == '-');
    // A number too large for a double, such as "1e999", is still a number, so it gets the range
    // message.
    if (error == std::errc::result_out_of_range && at == end && plain)
        return {std::nullopt, RangeMessage()};
    if (error != std::errc() || at != end || !plain || !std::isfinite(value))
        return {std::nullopt, "Not a number: enter a length like 3.75"};
    if (!(value >= MinLength && value <= MaxLength)) return {std::nullopt, RangeMessage()};
    return {static_cast<float>(value), ""};
}

void WallLengthPopup::Awake() {
    Instance = this;
    if (okBtn) okBtn->onClick.Add(this, &WallLengthPopup::Apply);
    if (cancelBtn) cancelBtn->onClick.Add(this, &WallLengthPopup::Hide);
    // The hook holds no pointer of its own; it asks Instance at each call and does nothing when
    // that is empty.
    ControlPointsController::showLengthField = [](ControlPoint* cp) {
        if (auto* popup = Instance.get()) popup->Show(cp);
    };
    BaseStaticPopup::Awake();
}

void WallLengthPopup::OnDestroy() {
    if (okBtn) okBtn->onClick.Remove(this, &WallLengthPopup::Apply);
    if (cancelBtn) cancelBtn->onClick.Remove(this, &WallLengthPopup::Hide);
    // A later popup may have taken over Instance and the hook; they are then its own and must
    // stay.
    if (Instance.get() != this) return;
    Instance = nullptr;
    ControlPointsController::showLengthField = nullptr;
}

void WallLengthPopup::Show(ControlPoint* cp) {
    // A wall runs from prevCP to cp, so a point without a predecessor has no length to edit.
    if (!cp || !cp->prevCP) return;
    Corvane::Designer::RCLogger::Log("WallLengthPopup Show",
                                     Corvane::Designer::RCLogger::LogCategory::General);
    currentControlPoint = cp;
    // Height is left out: offsets of 3 in x and 4 in z show "5.00".
    const engine::Vector3 v = cp->transform()->position() - cp->prevCP->position();
    char length[32];
    std::snprintf(length, sizeof length, "%.2f", static_cast<double>(std::hypot(v.x, v.z)));
    SetText(message, "");
    BaseStaticPopup::Show();
    if (engine::ui::InputField* f = field.get()) f->SetTextWithoutNotify(length);
    Focus();
}

void WallLengthPopup::Focus() {
    engine::ui::InputField* f = field.get();
    if (!f) return;
    // The whole text selected, so that typing replaces it.
    f->onFocusSelectAll = true;
    // Deactivated first so that activation starts afresh, also when Apply calls this for a field
    // still in use.
    f->DeactivateInputField();
    if (engine::ui::EventSystem* es = engine::ui::EventSystem::current)
        es->SetSelectedGameObject(f->gameObject());
    f->ActivateInputField();
}

void WallLengthPopup::Hide() {
    if (engine::ui::InputField* f = field.get()) {
        f->DeactivateInputField();
        // The selection is dropped only while it is the field's, so one that has moved elsewhere
        // is kept.
        if (engine::ui::EventSystem* es = engine::ui::EventSystem::current)
            if (es->currentSelectedGameObject() == f->gameObject())
                es->SetSelectedGameObject(nullptr);
    }
    BaseStaticPopup::Hide();
    currentControlPoint = nullptr;
}

void WallLengthPopup::Apply() {
    if (!shown) return;
    const Parsed typed = ParseLength(field ? field->text() : std::string());
    ControlPoint* cp = currentControlPoint.get();
    if (!typed.metres) {
        SetText(message, typed.message);
        Focus();
        return;
    }
    // The point may have gone while the field was open: then there is nothing to change.
    if (cp && cp->cpc) cp->cpc->SetWallLength(cp, *typed.metres);
    Hide();
}

void WallLengthPopup::LateUpdate() {
    if (!shown) return;
    // After the field took this frame's typing.
    if (engine::Input::GetKeyDown(engine::KeyCode::Return))
        Apply();
    else if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Hide();
}

}  // namespace Tovrin
