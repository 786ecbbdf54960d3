#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Corvane::Designer {
class FloorMapSerializer;
}

namespace Tovrin {

// The plan file the editor was opened on. Opening reads it into the editor through the
// serializer; a file that does not exist yet gives a new empty plan, and one that cannot be read
// or parsed gives an empty plan with an alert that says why, the file left as it is. Saving writes
// the editor's plan to the same path in one piece, so a failed save keeps the old file.
class EditorPlanFile : public engine::Behaviour {
  public:
    std::string path;
    // The plan's name: the file name without its folder and extension.
    std::string planName;
    engine::Ref<Corvane::Designer::FloorMapSerializer> serializer;

    // Raised after each save attempt: true when the file was written.
    engine::Event<bool> OnSaved;

    // True when the file's plan is open; false when the editor holds an empty plan instead
    // (a new file, or one that could not be read: then an alert is shown).
    bool Open();
    bool Save();

  private:
    void OpenEmpty();
};

}  // namespace Tovrin
