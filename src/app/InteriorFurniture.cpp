/*
 * Turns the module objects under one scene node into interior file records and back. Loading keeps
 * the whole parsed project, and saving puts the current floor's level into it before serializing,
 * so the levels of other floors travel along. Unsaved changes are found by comparing texts: what
 * the scene would write now against the text remembered at the last load or save. Modules can be
 * made only once `modules` is set, and the marks are judged against `rooms`, so both have to be
 * filled in before Load.
 */
#include "app/InteriorFurniture.h"

#include <cmath>

#include "building/MathUtils.h"
#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/InteriorJson.h"
#include "data/SaveSystem.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Tovrin {

namespace {

using namespace Corvane::Designer;
using engine::GameObject;
using engine::Vector3;

const std::string kJson = ".json";
constexpr auto kCategory = RCLogger::LogCategory::Interior;

SaveSystem Files() {
    return SaveSystem(SaveSystem::Mode::FILE_SYSTEM);
}

// A copy's root is named after its template with "(Clone)": the file keeps the template's name.
std::string PrefabOf(const GameObject& module) {
    // "Sofa(Clone)" gives "Sofa". One suffix is cut at most, and a name that is nothing but the
    // suffix is kept, so the result is empty only for an unnamed object.
    const std::string suffix = "(Clone)";
    const std::string& n = module.name;
    if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
        return n.substr(0, n.size() - suffix.size());
    return n;
}

// A red frame on the floor around the module's footprint, a hand's width wide.
GameObject* MakeOutsideMark(GameObject* module) {
    // Made at the first mark and shared by all later ones, so a change to this material shows on
    // every frame.
    static auto material = [] {
        auto m = std::make_shared<engine::Material>("OutsideRoomMark");
        m->color = engine::Color(0.90f, 0.16f, 0.14f, 1.0f);
        return m;
    }();
    Vector3 half(0.5f);
    if (auto* box = module->GetComponent<engine::BoxCollider>()) half = box->size * 0.5f;
    constexpr float kWidth = 0.08f, kLift = 0.02f, kThickness = 0.02f;
    // Without a box collider half is 0.5, so the frame reaches 0.58 from the origin: its bars fill
    // the band from 0.50 to 0.58 on each side.
    const float x = half.x + kWidth, z = half.z + kWidth;
    engine::MeshDraft frame("OutsideRoomMark");
    auto bar = [&](float x0, float z0, float x1, float z1) {
        frame.Add(engine::MeshDraft::Hexahedron(x1 - x0, kThickness, z1 - z0, false)
                      .Move({(x0 + x1) * 0.5f, kLift, (z0 + z1) * 0.5f}));
    };
    // The first two bars run the full width, corners included; the other two fit between them, so
    // no two bars overlap.
    bar(-x, -z, x, -half.z);
    bar(-x, half.z, x, z);
    bar(-x, -half.z, -half.x, half.z);
    bar(half.x, -half.z, x, half.z);
    // A child of the module, so it moves and turns with it, and Modules(), which lists direct
    // children of `modules`, does not take it for furniture.
    GameObject* mark = GameObject::Create(InteriorFurniture::kOutsideMarkName, module->transform());
    mark->AddComponent<engine::MeshFilter>()->SetMesh(engine::ToMesh(std::move(frame)));
    auto* r = mark->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(material);
    r->shadowCastingMode = engine::ShadowCastingMode::Off;
    return mark;
}

}  // namespace

GameObject* InteriorFurniture::Add(const std::string& prefab, const Vector3& position,
                                   const Vector3& facing) {
    const engine::Template* t =
        engine::Resources::LoadTemplate(RCSettings::MODULES_FOLDER + prefab);
    if (!t || !*t || !modules) return nullptr;
    GameObject* module = engine::Instantiate(*t, modules.get());
    // Only the heading counts: a facing of (0, 5, -4) becomes (0, 0, -4). Straight up or down
    // leaves a zero vector, which cannot be normalized, so the template's own rotation stays.
    Vector3 ahead(facing.x, 0.0f, facing.z);
    if (glm::dot(ahead, ahead) > 1e-8f)
        module->transform()->SetRotation(engine::LookRotation(glm::normalize(ahead)));
    module->transform()->SetPosition({position.x, 0.0f, position.z});
    UpdateMarks();
    return module;
}

// The copy lands exactly on the original, height included; the caller has to move it to a place of
// its own.
GameObject* InteriorFurniture::Copy(const GameObject& module) {
    const engine::Template* t =
        engine::Resources::LoadTemplate(RCSettings::MODULES_FOLDER + PrefabOf(module));
    if (!t || !*t || !modules) return nullptr;
    GameObject* copy = engine::Instantiate(*t, modules.get());
    copy->transform()->SetPosition(module.transform()->position());
    copy->transform()->SetRotation(module.transform()->rotation());
    copy->transform()->localScale = module.transform()->localScale;
    UpdateMarks();
    return copy;
}

// Leaves the marks alone: Load and RestoreFurniture spawn a whole list and update the marks once
// afterwards.
GameObject* InteriorFurniture::Spawn(const DataModel::SceneObject& saved) {
    if (!saved.prefabName) return nullptr;
    const engine::Template* t =
        engine::Resources::LoadTemplate(RCSettings::MODULES_FOLDER + *saved.prefabName);
    if (!t || !*t || !modules) {
        RCLogger::LogWarning("No module template " + *saved.prefabName, kCategory);
        return nullptr;
    }
    GameObject* module = engine::Instantiate(*t, modules.get());
    module->transform()->SetPosition(saved.position);
    module->transform()->SetEulerAngles(saved.rotation);
    // A record without a scale (all zeros) would make the module vanish.
    if (saved.scale != Vector3(0.0f)) module->transform()->localScale = saved.scale;
    return module;
}

// Modules already under `modules` are not cleared, so this is for a floor that has not been
// furnished yet.
bool InteriorFurniture::Load() {
    project_ = {};
    savedText_.clear();
    const SaveSystem files = Files();
    if (!files.Exists(projectName, RCSettings::EXT_INTERIOR_FOLDER, kJson)) {
        // With no file, the scene as it stands is the baseline, so an untouched floor has no
        // unsaved changes.
        savedText_ = FileText();
        return false;
    }
    const std::optional<std::string> text =
        files.LoadFileItem(projectName, RCSettings::EXT_INTERIOR_FOLDER, nullptr, kJson);
    try {
        if (text)
            if (auto read = DataModel::DeserializeInteriorJsonFile(*text)) project_ = *read;
    } catch (const DataModel::JsonReadError& e) {
        RCLogger::LogError("Cannot read the furniture of " + projectName + ": " + e.what(),
                           kCategory);
        project_ = {};
    }
    if (const DataModel::InteriorLevel* level = FindLevel(project_); level && level->sceneObjects)
        for (const auto& saved : *level->sceneObjects) Spawn(saved);
    UpdateMarks();
    // The baseline is the scene's own text and not the text read, so differences in formatting or
    // in how angles come back do not count as changes.
    savedText_ = FileText();
    return true;
}

DataModel::InteriorLevel InteriorFurniture::CurrentLevel() const {
    DataModel::InteriorLevel level;
    level.floorUniqueId = floorUniqueId;
    level.sceneObjects = DataModel::MakeList<DataModel::SceneObject>();
    level.roomSettings = DataModel::MakeList<DataModel::RoomSetting>();
    for (GameObject* module : Modules()) {
        DataModel::SceneObject o;
        o.prefabName = PrefabOf(*module);
        // Variant and colour are the same constants for each module, and Spawn does not read them.
        o.materialVariantName = "";
        o.colorVariant = engine::Color::white();
        o.position = module->transform()->position();
        o.rotation = module->transform()->eulerAngles();
        o.scale = module->transform()->localScale;
        level.sceneObjects->push_back(o);
    }
    return level;
}

std::vector<GameObject*> InteriorFurniture::Modules() const {
    std::vector<GameObject*> out;
    if (!modules) return out;
    for (int i = 0; i < modules->childCount(); ++i) {
        GameObject* child = modules->GetChild(i)->gameObject();
        // A removed module stays a child until its destruction is carried out; without this test
        // it could still be saved, copied into the history or marked.
        if (!child->IsDestroyRequested()) out.push_back(child);
    }
    return out;
}

// The text is also the measure for unsaved changes, so it must come out the same for an unchanged
// scene. Modules are written in child order, so a different order counts as a change.
std::string InteriorFurniture::FileText() const {
    DataModel::InteriorProjectV2 project = project_;
    project.version = "v2";
    project.title = projectName;
    project.floorMapFile = projectName;
    DataModel::InteriorLevel level = CurrentLevel();
    if (!project.floors) project.floors = DataModel::MakeList<DataModel::InteriorLevel>();
    // FindLevel adds the const for its other callers; `project` is a local that may be written.
    // The whole level is replaced, so a level found by the single-floor rule takes the current
    // floor id.
    if (auto* found = const_cast<DataModel::InteriorLevel*>(FindLevel(project)))
        *found = level;
    else
        project.floors->push_back(level);
    return DataModel::SerializeInteriorProject(project);
}

const DataModel::InteriorLevel* InteriorFurniture::FindLevel(
    const DataModel::InteriorProjectV2& project) const {
    if (!project.floors) return nullptr;
    // An exact id wins. The fallback below applies to a file with one level only, since with two
    // or more there is no telling which one is meant.
    for (const auto& level : *project.floors)
        if (level.floorUniqueId == floorUniqueId) return &level;
    // A single-level text of the first version has no floor id at all.
    if (project.floors->size() == 1 && (onlyFloor || !project.floors->front().floorUniqueId))
        return &project.floors->front();
    return nullptr;
}

bool InteriorFurniture::Save() {
    if (projectName.empty()) return false;
    const std::string text = FileText();
    if (!Files().SaveFileItem(projectName + kJson, RCSettings::EXT_INTERIOR_FOLDER, text, nullptr))
        return false;
    if (auto read = DataModel::DeserializeInteriorJsonFile(text)) project_ = *read;
    // Reached only after a successful write, so a failed save leaves the changes counted as
    // unsaved.
    savedText_ = text;
    RCLogger::Log("Furniture saved: " + projectName, kCategory);
    return true;
}

bool InteriorFurniture::HasUnsavedChanges() const {
    return FileText() != savedText_;
}

bool InteriorFurniture::StandsInARoom(const GameObject& module) const {
    // The origin alone decides, so a module may overlap a wall and still be inside. With no rooms,
    // every module is outside.
    const Vector3 p = module.transform()->position();
    for (const auto& room : rooms)
        if (Corvane::Maths::MathUtils::IsInPolygon({p.x, p.z}, room)) return true;
    return false;
}

int InteriorFurniture::UpdateMarks() {
    int outside = 0;
    for (GameObject* module : Modules()) {
        engine::Transform* mark = module->transform()->Find(kOutsideMarkName);
        const bool stray = !StandsInARoom(*module);
        outside += stray ? 1 : 0;
        if (stray && !mark) MakeOutsideMark(module);
        // Removed at once: a mark still waiting for destruction would be found by the next call in
        // the same frame, and a module that had strayed again would get no new one.
        if (!stray && mark) engine::DestroyImmediate(mark->gameObject());
    }
    return outside;
}

void InteriorFurniture::LateUpdate() {
    // Modules are dragged by the placement tool: the marks follow where they end up.
    UpdateMarks();
}

}  // namespace Tovrin
