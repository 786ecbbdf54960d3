#pragma once

#include <any>
#include <optional>
#include <string>

#include "core/GameEditorEvents.h"

namespace Corvane::Designer {

// What the project browser needs of an editor: the text of the scene, the text of a new empty
// document, and the way back from a text into the scene.
class IDataSerializer {
  public:
    virtual ~IDataSerializer() = default;
    virtual std::string GetFolderName() const = 0;
    virtual std::string SerializeScene() = 0;
    virtual std::string SerializeEmpty(const std::string& name) = 0;
    virtual bool IsSceneEmpty() const = 0;
    // Whether no part of the project in memory holds anything (every floor, not only the first).
    virtual bool IsProjectEmpty() const { return IsSceneEmpty(); }
    // Why the text cannot become a document, or nothing when it can; touches nothing.
    virtual std::optional<std::string> ReadProblem(const std::string& text) const {
        (void)text;
        return std::nullopt;
    }
    virtual std::any DeserializeToScene(const std::string& text) = 0;
    virtual Events::GameEditorEvents::FileType GetFileType() const = 0;
};

}  // namespace Corvane::Designer
