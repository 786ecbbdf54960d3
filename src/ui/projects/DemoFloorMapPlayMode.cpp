/*
 * Fills a dropdown with the names of the saved floor map files and, on a click, instantiates the
 * prefab and has its loader build the chosen project. Start must run first, as it finds the
 * dropdown and the button and connects them. The new building gets a random place and turn, and
 * then the camera is asked to focus on it.
 */
#include "ui/projects/DemoFloorMapPlayMode.h"

#include <string>
#include <vector>

#include "core/RCSettings.h"
#include "data/SaveSystem.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "ui/projects/FloorMapLoadByName.h"

namespace {

// "Attic.json" has 10 characters and loses the last 5, giving "Attic". The size test comes first
// because the unsigned subtraction would wrap for shorter names.
std::string WithoutJson(const std::string& file) {
    const std::string ext = ".json";
    if (file.size() >= ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
        return file.substr(0, file.size() - ext.size());
    return file;
}

}  // namespace

void DemoFloorMapPlayMode::Start() {
    dp = gameObject()->GetComponentInChildren<engine::ui::Dropdown>();
    loadBtn = gameObject()->GetComponentInChildren<engine::ui::Button>();
    if (loadBtn) loadBtn->onClick.Add([this] { OnClickLoad(); }, this);
    using Corvane::Designer::SaveSystem;
    SaveSystem::FileList files =
        SaveSystem(SaveSystem::Mode::FILE_SYSTEM)
            .ListFileItems(Corvane::Designer::RCSettings::EXT_FLOORMAP_FOLDER, nullptr, "*.json");
    std::vector<std::string> names;
    for (const std::string& f : files.list) names.push_back(WithoutJson(f));
    if (dp) dp->AddOptions(names);
}

engine::GameObject* DemoFloorMapPlayMode::OnClickLoad() {
    if (!dp || dp->value() == 0 || !prefab) return nullptr;
    const size_t chosen = static_cast<size_t>(dp->value());
    if (chosen >= dp->options.size()) return nullptr;
    engine::GameObject* building = engine::Instantiate(prefab);
    if (auto* loader = building->GetComponent<FloorMapLoadByName>())
        loader->LoadFile(dp->options[chosen].text);
    // Both bounds are inclusive: whole positions from -20 to 19 on x and z, and whole degrees from
    // 0 to 359.
    std::uniform_int_distribution<int> place(-20, 19), turn(0, 359);
    const float x = static_cast<float>(place(random));
    const float z = static_cast<float>(place(random));
    building->transform()->SetPosition({x, 0.0f, z});
    building->transform()->SetRotation(engine::Euler(0.0f, static_cast<float>(turn(random)), 0.0f));
    engine::CameraControllerRequests::OnFocusObject(building, true);
    return building;
}
