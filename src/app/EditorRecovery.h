#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Corvane::Designer {
class FloorMapSerializer;
}

namespace Tovrin {

// Keeps the editor's unsaved work in a recovery file of the data folder
// (Recovery/<name>.json) while the plan differs from what was last opened or saved, written every
// `interval` seconds. A normal save, or changes undone before the next write, remove it. When the
// plan is opened again and its recovery file is newer than the plan's own file and differs from
// it, an alert offers to restore the work, which comes back unsaved.
class EditorRecovery : public engine::Behaviour {
  public:
    static constexpr const char* kFolder = "Recovery";

    engine::Ref<Corvane::Designer::FloorMapSerializer> serializer;
    // The recovery file's name without extension; a name that is not a safe file name keeps no
    // recovery file.
    std::string name;
    // The plan's own file, whose age decides whether a recovery file is worth offering.
    std::string planPath;
    float interval = 30.0f;
    // In the project editor the plan is the project browser's: the name and file follow the
    // project it opens and saves.
    bool followProjects = false;

    // The recovery file's path, or "" when `name` is refused.
    std::string RecoveryPath() const;

    // After the plan was opened: takes its text as the saved one and offers a newer recovery.
    void Begin();
    // After a normal save: the plan's text is the saved one, and the recovery file goes.
    void Saved();
    // Whether the plan differs from what was last opened or saved.
    bool HasUnsavedChanges();
    // Writes the recovery file now when there are unsaved changes; returns whether it did.
    bool WriteNow();
    void Restore();
    void Discard();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Remove();
    void FollowProject(const std::string& projectName);

    std::string savedText_;
    std::string writtenText_;
    float sinceWrite_ = 0.0f;
    bool failureLogged_ = false;
    // A project just opened: the old items go at the end of the frame, so Begin waits a frame.
    bool beginPending_ = false;
};

}  // namespace Tovrin
