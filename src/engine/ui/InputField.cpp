/*
 * Runs the edit of a single-line text. Activation adds the field to a shared focus count and keeps
 * the old text, Update applies the typed characters and keys of the frame, and EndEdit takes the
 * field out of the count. Typed, assigned and restored text all go through Set, which cuts it,
 * refreshes the label and notifies if asked. Lengths are counted in UTF-8 code points, not bytes.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Bytes after the first of a UTF-8 character have the top bits 10: in C3 A9, A9 & C0 is 80.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// The first `limit` characters of `s`.
std::string Cut(const std::string& s, size_t limit) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // Cuts before the first byte of the next character, so a multi-byte character is not
        // split.
        if (n++ == limit) return s.substr(0, i);
    }
    return s;
}

void PopCodePoint(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

std::string WithoutControlCharacters(const std::string& s) {
    std::string out;
    // With a signed char, bytes from 0x80 up would be negative and fail the test below.
    for (unsigned char c : s)
        if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
    return out;
}

}  // namespace

InputField::~InputField() {
    // Without this, TakesKeys would stay true after a focused field is destroyed.
    if (focused_) --focusedCount_;
}

bool InputField::TakesKeys() {
    return focusedCount_ > 0 || endFrame_ == Time::frameCount;
}

void InputField::Start() {
    UpdateLabel();
}

void InputField::OnDisable() {
    if (focused_) EndEdit(false);
    Selectable::OnDisable();
}

void InputField::SetText(const std::string& s) {
    Set(s, true);
}

void InputField::SetTextWithoutNotify(const std::string& s) {
    Set(s, false);
}

void InputField::Set(const std::string& s, bool notify) {
    std::string t = characterLimit > 0 ? Cut(s, static_cast<size_t>(characterLimit)) : s;
    // Compared after the cut, so typing into a full field raises no event.
    if (t == text_) return;
    text_ = std::move(t);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    // OnSelect and OnPointerClick can both get here; counting the field twice would leave the
    // count above zero after the edit.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    ++focusedCount_;
    original_ = text_;
    allSelected_ = onFocusSelectAll && !text_.empty();
    focusFrame_ = Time::frameCount;
}

void InputField::DeactivateInputField() {
    if (focused_) EndEdit(false);
}

void InputField::EndEdit(bool restore) {
    // Cleared before the callbacks, so a listener that deactivates the field does not end the edit
    // twice.
    focused_ = false;
    --focusedCount_;
    // Frames count from 0 again after a reset: an end in an earlier run is no end this frame.
    static const bool forgetOnReset = [] {
        Application::onReset.Add([] { endFrame_ = -1; });
        return true;
    }();
    (void)forgetOnReset;
    endFrame_ = Time::frameCount;
    if (restore) Set(original_, true);
    onEndEdit.Invoke(text_);
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        EndEdit(false);
        return;
    }
    // What was typed in the frame of the press that gave the focus was meant for something else.
    if (Time::frameCount == focusFrame_) return;
    if (!readOnly) {
        std::string typed = WithoutControlCharacters(Input::inputString());
        const bool backspace = Input::GetKeyDown(KeyCode::Backspace);
        const bool replaceAll = allSelected_ && (backspace || !typed.empty());
        if (replaceAll) allSelected_ = false;
        std::string s = replaceAll ? std::string() : text_;
        if (characterLimit > 0) {
            // The minimum keeps the unsigned subtraction from wrapping: 7 characters under a limit
            // of 5 leave 5 - 5 = 0.
            size_t room = static_cast<size_t>(characterLimit) -
                          std::min<size_t>(CodePoints(s), characterLimit);
            typed = Cut(typed, room);
        }
        s += typed;
        // Backspace acts after the typed text: "ab" with "c" typed stays "ab". When it replaced
        // the selection, it is already used up.
        if (backspace && !replaceAll) PopCodePoint(s);
        Set(s, true);
    }
    if (Input::GetKeyDown(KeyCode::Escape))
        EndEdit(true);
    else if (Input::GetKeyDown(KeyCode::Return))
        EndEdit(false);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (focused_) EndEdit(false);
}

}  // namespace engine::ui
