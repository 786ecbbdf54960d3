/*
 * Carries out the renaming, copying and deleting of a project's furniture file through a
 * SaveSystem that each method makes for itself, so the methods share no state. HasFurniture
 * decides whether there is a source file to work on. Rename and Delete treat that file as a whole,
 * while Copy reads it into a record, changes the names and floor ids there and writes the result
 * as a new file.
 */
#include "data/InteriorFiles.h"

#include <optional>

#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/InteriorJson.h"
#include "data/SaveSystem.h"

namespace Corvane::Designer {

namespace {
const std::string kJson = ".json";

// The name is checked first, so Exists is not asked about an invalid one.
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

void InteriorFiles::Copy(const std::string& project, const std::string& copy,
                         const FloorIdChanges& floorIds) {
    const SaveSystem files(SaveSystem::Mode::FILE_SYSTEM);
    // Checked before any file is touched, because the branch below may delete under this name and
    // the last step writes under it.
    if (!SaveSystem::IsValidName(copy)) return;
    if (!HasFurniture(files, project)) {
        // Furniture left by an earlier project of the copy's name is not the copy's.
        if (files.Exists(copy, RCSettings::EXT_INTERIOR_FOLDER, kJson))
            files.DeleteFileItem(copy, RCSettings::EXT_INTERIOR_FOLDER, nullptr, kJson);
        return;
    }
    const auto text = files.LoadFileItem(project, RCSettings::EXT_INTERIOR_FOLDER, nullptr, kJson);
    if (!text) return;
    // Stays unset for a malformed text, which is logged, and for an empty one, which is not; in
    // both cases nothing is written.
    std::optional<DataModel::InteriorProjectV2> furniture;
    try {
        furniture = DataModel::DeserializeInteriorJsonFile(*text);
    } catch (const DataModel::JsonReadError& e) {
        RCLogger::LogError("Cannot read the furniture of " + project + ": " + e.what(),
                           RCLogger::LogCategory::Interior);
    }
    if (!furniture) return;
    furniture->title = copy;
    furniture->floorMapFile = copy;
    // A level whose id is null or not among the old ids keeps it.
    if (furniture->floors)
        for (DataModel::InteriorLevel& level : *furniture->floors)
            for (const auto& [from, to] : floorIds)
                if (level.floorUniqueId == from) {
                    level.floorUniqueId = to;
                    // One change per level: with the pairs a to b and b to c, a level on a must
                    // end on b and not be carried on to c.
                    break;
                }
    // The extension is part of the name here, while the other calls pass it separately. A
    // single-level source has already been upgraded by the reader, so its copy is written with a
    // list of levels.
    files.SaveFileItem(copy + kJson, RCSettings::EXT_INTERIOR_FOLDER,
                       DataModel::SerializeInteriorProject(*furniture), nullptr);
}

void InteriorFiles::Delete(const std::string& project) {
    const SaveSystem files(SaveSystem::Mode::FILE_SYSTEM);
    if (HasFurniture(files, project))
        files.DeleteFileItem(project, RCSettings::EXT_INTERIOR_FOLDER, nullptr, kJson);
}

}  // namespace Corvane::Designer
