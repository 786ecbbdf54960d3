/*
 * Each operation hands its own qualified name to NotImplemented, which is declared [[noreturn]],
 * so the functions that return a value need no return statement, and a subclass that leaves one
 * out fails as soon as that operation is called.
 */
#include "data/BaseSerializable.h"

namespace Corvane::Designer {

std::any BaseSerializable::DeserializeToScene(const std::string&) {
    NotImplemented("BaseSerializable::DeserializeToScene");
}

std::string BaseSerializable::GetFolderName() const {
    NotImplemented("BaseSerializable::GetFolderName");
}

Events::GameEditorEvents::FileType BaseSerializable::GetFileType() const {
    NotImplemented("BaseSerializable::GetFileType");
}

bool BaseSerializable::IsSceneEmpty() const {
    NotImplemented("BaseSerializable::IsSceneEmpty");
}

std::string BaseSerializable::SerializeEmpty(const std::string&) {
    NotImplemented("BaseSerializable::SerializeEmpty");
}

std::string BaseSerializable::SerializeScene() {
    NotImplemented("BaseSerializable::SerializeScene");
}

}  // namespace Corvane::Designer
