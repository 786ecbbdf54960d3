#pragma once

#include <any>
#include <string>

#include "data/BaseReader.h"
#include "data/IDataSerializer.h"

namespace Corvane::Designer {

// The base of the editors' serializers: every operation throws std::logic_error until a
// subclass provides it.
class BaseSerializable : public BaseReader, public IDataSerializer {
  public:
    std::any DeserializeToScene(const std::string& text) override;
    std::string GetFolderName() const override;
    Events::GameEditorEvents::FileType GetFileType() const override;
    bool IsSceneEmpty() const override;
    std::string SerializeEmpty(const std::string& name) override;
    std::string SerializeScene() override;
};

}  // namespace Corvane::Designer
