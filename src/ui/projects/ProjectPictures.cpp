/*
 * Keeps thumbnail files in step with their projects by deriving picture names from project names
 * and floor ids. Move, Copy and Delete work on the names that Of returns, while floor pictures go
 * by id and are handled by the static methods. For a copied project GiveFloorsOwnIds rewrites the
 * text and duplicates the floor pictures; for a removed one DeleteUnusedFloorPictures clears those
 * no longer mentioned. No state is kept but the prefix, so each call looks at the files anew.
 */
#include "ui/projects/ProjectPictures.h"

#include <algorithm>
#include <utility>

#include "core/RCSettings.h"
#include "data/FloorMapJson.h"
#include "data/SaveSystem.h"
#include "engine/core/Guid.h"

namespace Corvane::Designer {

namespace {

const std::string kPng = ".png";

SaveSystem Files() {
    return SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM);
}

const std::string& Folder() {
    return RCSettings::EXT_THUMBNAIL_FOLDER;
}

bool Have(const std::string& picture) {
    return Files().Exists(picture, Folder(), kPng);
}

// Makes room for a picture at `to`; false (with the alert) when a stale one cannot go.
bool Free(const std::string& to) {
    return !Have(to) || Files().DeleteFileItem(to, Folder(), nullptr, kPng);
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again: "a" to "aa" turns "aba" into "aabaa". `from` must not be empty, or the loop would not
// end; the caller here passes a quoted id.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

ProjectPictures::ProjectPictures(std::string prefix) : prefix_(std::move(prefix)) {}

// The order matters, since Move and Copy pair source and target by index. For "Attic" the prefix
// "Floormap" gives three names, while "Interior" gives two, without the share image.
std::vector<std::string> ProjectPictures::Of(const std::string& project) const {
    std::vector<std::string> names{prefix_ + "_" + project + "_persp",
                                   "Building_" + project + "_persp"};
    if (prefix_ == "Floormap") names.push_back("Share_" + project + "_persp");
    return names;
}

// `from` and `to` must differ, because Free deletes a picture at the target before the rename. The
// first failure ends the loop, and pictures already moved stay under their new names.
bool ProjectPictures::Move(const std::string& from, const std::string& to) const {
    const auto sources = Of(from), targets = Of(to);
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!Have(sources[i])) continue;
        if (!Free(targets[i]) ||
            !Files().RenameFileItem(sources[i], targets[i], Folder(), nullptr, kPng))
            return false;
    }
    return true;
}

bool ProjectPictures::Copy(const std::string& from, const std::string& to) const {
    const auto sources = Of(from), targets = Of(to);
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!Have(sources[i])) continue;
        if (!Free(targets[i]) ||
            !Files().CopyFileItem(sources[i], targets[i], Folder(), nullptr, kPng))
            return false;
    }
    return true;
}

// Floor pictures are not touched here, as another project file may still mention their ids.
void ProjectPictures::Delete(const std::string& project) const {
    for (const std::string& picture : Of(project))
        Files().DeleteFileItem(picture, Folder(), nullptr, kPng);
}

std::string ProjectPictures::FloorPicture(const std::string& floorId) {
    return "Floormap_" + floorId + "_persp";
}

// Floors with a missing or empty id are left out, so callers never build a picture name from an
// empty one.
std::vector<std::string> ProjectPictures::FloorIds(const std::string& text) {
    std::vector<std::string> ids;
    try {
        const auto plan =
            DataModel::DeserializeFloorMapJsonFile(text, DataModel::UpgradedFloorId::None);
        if (plan.floors)
            for (const auto& floor : *plan.floors)
                if (floor.uniqueId && !floor.uniqueId->empty()) ids.push_back(*floor.uniqueId);
    } catch (const DataModel::JsonReadError&) {
    }
    return ids;
}

// Edits the text in place instead of writing the parsed plan out again, so everything but the ids
// stays as it was. A text that does not parse yields no ids and comes back unchanged.
std::string ProjectPictures::GiveFloorsOwnIds(const std::string& text) {
    std::string out = text;
    for (const std::string& id : FloorIds(text)) {
        // Ids are GUIDs: quoted, they occur only as the floor's own id.
        const std::string fresh = engine::NewGuid();
        out = Replaced(out, "\"" + id + "\"", "\"" + fresh + "\"");
        if (Have(FloorPicture(id)))
            Files().CopyFileItem(FloorPicture(id), FloorPicture(fresh), Folder(), nullptr, kPng);
    }
    return out;
}

// Takes all the ids as unused and strikes out those found, in quotes, in a project file. The
// removed project's own file must be gone by now, or its mentions would keep the pictures.
void ProjectPictures::DeleteUnusedFloorPictures(const std::vector<std::string>& floorIds,
                                                const std::string& folder) {
    if (floorIds.empty()) return;
    std::vector<std::string> unused = floorIds;
    const SaveSystem files = Files();
    for (const std::string& file : files.ListFileItems(folder, nullptr, "*.json").list) {
        // The pattern ensures the ending, so cutting 5 characters removes exactly ".json".
        const std::string name = file.substr(0, file.size() - 5);
        if (!SaveSystem::IsValidName(name)) continue;
        const auto text = files.LoadFileItem(name, folder, nullptr, ".json");
        if (!text) continue;
        std::erase_if(unused, [&](const std::string& id) {
            return text->find("\"" + id + "\"") != std::string::npos;
        });
        if (unused.empty()) return;
    }
    for (const std::string& id : unused)
        files.DeleteFileItem(FloorPicture(id), Folder(), nullptr, kPng);
}

}  // namespace Corvane::Designer
