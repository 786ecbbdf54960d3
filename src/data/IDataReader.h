#pragma once

#include <any>
#include <string>

namespace Corvane::Designer {

// Something that turns a stored text of its folder into scene objects.
class IDataReader {
  public:
    virtual ~IDataReader() = default;
    virtual std::string GetFolderName() const = 0;
    // What the text became; each reader says which record it holds.
    virtual std::any DeserializeToScene(const std::string& text) = 0;
};

}  // namespace Corvane::Designer
