#include "data/InteriorFiles.h"

#include "core/RCSettings.h"
#include "data/SaveSystem.h"

namespace Corvane::Designer {

namespace {
const std::string kJson = ".json";

bool HasFurniture(const SaveSystem& files, const std::string& project) {
    return SaveSystem::IsValidName(project) &&
           files.Exists(project, RCSettings::EXT_INTERIOR_FOLDER, kJson);
}
}  // namespace

void InteriorFiles::Rename(const std::string& project, const std::string& newName) {
    const SaveSystem files(SaveSystem::Mode::FILE_SYSTEM);
    if (!HasFurniture(files, project)) return;
    // Furniture left by an earlier project of the new name is not this project's.
    if (files.Exists(newName, RCSettings::EXT_INTERIOR_FOLDER, kJson))
        files.DeleteFileItem(newName, RCSettings::EXT_INTERIOR_FOLDER, nullptr, kJson);
    files.RenameFileItem(project, newName, RCSettings::EXT_INTERIOR_FOLDER, nullptr, kJson);
}

void InteriorFiles::Delete(const std::string& project) {
    const SaveSystem files(SaveSystem::Mode::FILE_SYSTEM);
    if (HasFurniture(files, project))
        files.DeleteFileItem(project, RCSettings::EXT_INTERIOR_FOLDER, nullptr, kJson);
}

}  // namespace Corvane::Designer
