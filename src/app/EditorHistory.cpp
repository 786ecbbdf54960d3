/*
 * Turns changes of the plan's text into undo steps. Finished input and editor events set pending_;
 * LateUpdate then calls Check, which waits until the editor is settled, takes the text and
 * compares it with the current step in history_. Two counters decide what a difference becomes:
 * inputs_ grows with finished input and stepInputs_ keeps the count the current step belongs to,
 * so unequal counts push a step and equal ones amend it. Undo and Redo take a pending change
 * first, then Restore puts the chosen text back and delays the next check by a frame.
 */
#include "app/EditorHistory.h"

#include <exception>

#include "app/PlanRestore.h"
#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "core/RCLogger.h"
#include "data/FloorMapJson.h"
#include "data/FloorMapSerializer.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/projects/CompoName.h"

namespace Tovrin {

using Corvane::Designer::AppController;
using Corvane::Designer::RCLogger;
using engine::Input;
using engine::KeyCode;
using Events = Corvane::Events::GameEditorEvents;

namespace {

constexpr auto kCategory = RCLogger::LogCategory::Floormap;

bool PointerDown() {
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButton(b)) return true;
    for (const engine::Touch& t : Input::touches())
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled)
            return true;
    return false;
}

bool InputFinishedThisFrame() {
    if (Input::anyKeyDown()) return true;
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButtonUp(b)) return true;
    for (const engine::Touch& t : Input::touches())
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)
            return true;
    return false;
}

// Ctrl+Z in a text field belongs to the field.
bool FieldHasFocus() {
    auto* events = engine::ui::EventSystem::current;
    engine::GameObject* go = events ? events->currentSelectedGameObject() : nullptr;
    auto* field = go ? go->GetComponent<engine::ui::InputField>() : nullptr;
    return field && field->isFocused();
}

bool ShiftHeld() {
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

}  // namespace

// The extra count makes inputs_ differ from stepInputs_ even when no key or pointer finished, so
// the next check pushes a changed text instead of amending the current step.
void EditorHistory::RecordStep() {
    if (EditorHistory* h = instance.get()) {
        h->NoteInput();
        ++h->inputs_;
        h->pending_ = true;
    }
}

void EditorHistory::Awake() {
    instance = this;
}

void EditorHistory::Start() {
    if (undoButton) undoButton->onClick.Add([this] { Undo(); }, this);
    if (redoButton) redoButton->onClick.Add([this] { Redo(); }, this);
    if (serializer)
        serializer->OnProjectRead.Add(
            [this] {
                // Until a check has started the new history, reset_ also keeps CanUndo and CanRedo
                // false, so no step of the previous project can be restored into this one.
                reset_ = pending_ = true;
                Hold();
            },
            this);
    // Asks for a check without raising inputs_: a rebuild that follows a step by itself is amended
    // to it.
    auto changed = [this] { pending_ = true; };
    for (auto* e : {&Events::OnRequestRebuildBuilding, &Events::OnRequestRebuildAllRooms,
                    &Events::OnRequestRebuildAllOpenings, &Events::OnRequestRepositionOpenings})
        e->Add(changed, this);
    Events::OnRequestFloorAction.Add(
        [this](Events::FloorAction, const std::string&) { pending_ = true; }, this);
    Events::OnRequestClearAll.Add(
        [this](bool, bool, bool) {
            pending_ = true;
            Hold();
        },
        this);
    Events::OnFileSaved.Add(
        [this](const std::string&, Events::FileType type) {
            if (type == Events::FileType::FloorMapFile) Saved();
        },
        this);
    pending_ = true;
    UpdateButtons();
}

void EditorHistory::OnDestroy() {
    // Another instance may have taken the place in Awake; it must stay registered.
    if (instance.get() == this) instance = nullptr;
}

void EditorHistory::Hold() {
    // Called in frame 10 this stores 11: Settled refuses the rest of frame 10 and can pass from
    // frame 11 on.
    holdUntilFrame_ = engine::Time::frameCount + 1;
}

void EditorHistory::NoteInput() {
    // Once per frame, whoever asks first: a click on "Undo" and the check after it see the
    // same count.
    if (inputFrame_ == engine::Time::frameCount) return;
    inputFrame_ = engine::Time::frameCount;
    if (!InputFinishedThisFrame()) return;
    ++inputs_;
    pending_ = true;
}

bool EditorHistory::Editable() const {
    // With capture set the serializer is not consulted. Otherwise this test guarantees the
    // serializer that Check and Restore use without testing it again.
    if (capture) {
        if (!restore) return false;
    } else if (!serializer || !serializer->IsProjectCreatedOrOpened(false)) {
        return false;
    }
    // The preview empties the editor: its text would say every item is gone.
    if (AppController::Instance &&
        AppController::Instance->State() == AppController::States::PreviewBuilding)
        return false;
    CompoName* dialog = CompoName::instance.get();
    return !(dialog && dialog->IsShown());
}

bool EditorHistory::Settled() const {
    return Editable() && !PointerDown() && engine::Time::frameCount >= holdUntilFrame_;
}

void EditorHistory::Check() {
    // pending_ stays set on this return, so LateUpdate tries again each frame until the pointer is
    // up and the hold is over.
    if (!Settled()) return;
    pending_ = false;
    const std::string text = capture ? capture() : serializer->SerializeScene();
    if (reset_ || history_.Empty()) {
        reset_ = false;
        history_.Reset(text);
        stepInputs_ = inputs_;
        return;
    }
    // stepInputs_ stays behind here: after a tap that altered nothing, a later change still
    // becomes a step of its own.
    if (history_.CurrentIs(text)) return;
    // A drag let go raises inputs_ from 3 to 4 while stepInputs_ is 3: push, and both are 4. An
    // opening that snaps afterwards finds 4 and 4: amend.
    if (inputs_ != stepInputs_) {
        history_.Push(text);
        stepInputs_ = inputs_;
    } else {
        history_.Amend(text);
    }
}

bool EditorHistory::CanUndo() const {
    return !reset_ && history_.CanUndo() && Editable();
}

bool EditorHistory::CanRedo() const {
    return !reset_ && history_.CanRedo() && Editable();
}

bool EditorHistory::Undo() {
    NoteInput();
    // A change not taken yet is the step to undo.
    if (pending_) Check();
    // Tested after the check, which may just have added the step to undo. While unsettled, the
    // check leaves a change untaken, and restoring would overwrite it.
    if (!CanUndo() || !Settled()) return false;
    Restore(history_.Undo());
    return true;
}

bool EditorHistory::Redo() {
    NoteInput();
    if (pending_) Check();
    if (!CanRedo() || !Settled()) return false;
    Restore(history_.Redo());
    return true;
}

void EditorHistory::Restore(const std::string& text) {
    try {
        if (restore)
            restore(text);
        else
            RestorePlan(*serializer,
                        Corvane::Designer::DataModel::DeserializeFloorMapJsonFile(text));
    } catch (const std::exception& e) {
        // The history holds only texts its own source wrote.
        RCLogger::LogError(std::string("[EditorHistory] A step cannot be read: ") + e.what(),
                           kCategory);
    }
    // What the restore sets off by itself belongs to the step it restored.
    stepInputs_ = inputs_;
    // The check after the hold compares the rebuilt scene with the restored text; with the counts
    // level, a difference is amended and adds no step.
    pending_ = true;
    Hold();
    UpdateButtons();
}

void EditorHistory::Saved() {
    NoteInput();
    pending_ = true;
    // Runs before the mark, so that a change taken here is part of the step marked as saved.
    Check();
    history_.MarkSaved();
}

bool EditorHistory::IsSaved() const {
    return history_.IsSaved();
}

void EditorHistory::Update() {
    NoteInput();
    if (!Input::ControlHeld() || FieldHasFocus()) return;
    if (Input::GetKeyDown(KeyCode::Z))
        ShiftHeld() ? Redo() : Undo();
    else if (Input::GetKeyDown(KeyCode::Y))
        Redo();
}

void EditorHistory::LateUpdate() {
    NoteInput();
    if (pending_) Check();
    UpdateButtons();
}

void EditorHistory::UpdateButtons() {
    auto show = [](engine::ui::Button* button, bool can) {
        if (!button || button->interactable == can) return;
        button->interactable = can;
        // The chip alone greys too little for an arrow that cannot be used.
        if (auto* arrow = button->GetComponentInChildren<engine::ui::Text>())
            arrow->color.a = can ? 1.0f : 0.35f;
    };
    show(undoButton.get(), CanUndo());
    show(redoButton.get(), CanRedo());
}

}  // namespace Tovrin
