#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/PlanHistory.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Corvane::Designer {
class FloorMapSerializer;
}

namespace Tovrin {

// Undo and redo in the editor. After every finished input (a tap, a drag or a slider drag let
// go, a key) the project text is compared with the current step; a difference is a new step, so
// a drag is one step however many frames it took. Changes that follow a step by themselves
// (openings snapping to a moved wall a moment later) join that step. Nothing is taken while a
// pointer is down, the naming dialog is open or the building is previewed. The history starts
// again whenever a project is read into the editor. The interior scene keeps its furniture's
// history the same way.
class EditorHistory : public engine::Behaviour {
  public:
    static inline engine::Ref<EditorHistory> instance;

    engine::Ref<Corvane::Designer::FloorMapSerializer> serializer;
    // Another scene's state in place of the serializer's project (the furniture of the interior
    // scene): its text, and putting a text back. Both or neither.
    std::function<std::string()> capture;
    std::function<void(const std::string&)> restore;
    // Greyed while there is nothing to undo or redo. Optional.
    engine::Ref<engine::ui::Button> undoButton, redoButton;

    // For changes made without the user's pointer or keys (furniture placed by code, ...): the
    // plan as it is at the end of this frame becomes a step of its own.
    static void RecordStep();

    bool CanUndo() const;
    bool CanRedo() const;
    // True when the editor moved to another step.
    bool Undo();
    bool Redo();
    // The project file was written with the plan as it is now.
    void Saved();
    // The shown step is the one last saved.
    bool IsSaved() const;
    const PlanHistory& history() const { return history_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    // There is something to keep: a project is open, not previewed, and no dialog holds one of
    // its items.
    bool Editable() const;
    // Besides, no pointer is down and no cleared item is still in the scene: the plan's text
    // says what the user sees.
    bool Settled() const;
    void NoteInput();
    // Takes the plan's text into the history when it changed.
    void Check();
    void Restore(const std::string& text);
    void Hold();
    void UpdateButtons();

    PlanHistory history_;
    // Finished inputs so far, and the count the current step was made at.
    std::uint64_t inputs_ = 0;
    std::uint64_t stepInputs_ = 0;
    int inputFrame_ = -1;
    bool pending_ = false;
    bool reset_ = true;
    // Cleared items leave the scene at the end of their frame: until then the text would still
    // hold them.
    int holdUntilFrame_ = 0;
};

}  // namespace Tovrin
