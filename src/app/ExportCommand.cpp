/*
 * Turns a plan file into a 3D model or a floor drawing on disk. ExportPlan checks the arguments,
 * reads the plan, builds it in the scene and turns it into bytes in memory, and writes files only
 * after the scene has been reset. The 3D formats go through ExportModelOf, which builds, applies
 * materials, names and collects in that order; SVG draws a built floor directly. The result is 2
 * for bad arguments or a floor the plan lacks, 1 when reading, exporting or writing fails, and 0
 * on success.
 */
#include "app/ExportCommand.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/PlanBuilder.h"
#include "app/PlanCommands.h"
#include "app/PlanDrawing.h"
#include "app/PlanOutputArgs.h"
#include "building/FloorController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/export/GltfWriter.h"
#include "engine/export/ModelCollector.h"
#include "engine/export/ObjWriter.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/MaterialLibrary.h"

namespace Tovrin {

using namespace Corvane::Designer;
namespace fs = std::filesystem;

namespace {

enum class Format { Glb, Gltf, Obj, Svg };

// `format` does not come from a flag: ParseArgs sets it from the output file's ending, so the
// default does not outlive a successful parse.
struct Options : PlanOutputArgs {
    Format format = Format::Glb;
};

constexpr const char* kUsage =
    "usage: vexlo export PLAN.json -o OUT.glb|OUT.gltf|OUT.obj|OUT.svg [--floor I]";

// Only the last extension counts, in any case: "House.GLB" gives Glb and "a.obj.svg" gives Svg. A
// path without an extension gives nothing.
std::optional<Format> FormatOf(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".glb") return Format::Glb;
    if (ext == ".gltf") return Format::Gltf;
    if (ext == ".obj") return Format::Obj;
    if (ext == ".svg") return Format::Svg;
    return std::nullopt;
}

// On a bad argument, prints one line and returns nothing.
std::optional<Options> ParseArgs(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    if (!ParsePlanOutputArgs("export", args, {}, {}, kUsage, o, err)) return std::nullopt;
    auto format = FormatOf(o.output);
    // Checked before the plan is read, so a wrong ending is reported without building anything.
    if (!format) {
        err << "vexlo export: -o needs a file ending in .glb, .gltf, .obj or .svg, not '"
            << o.output << "'\n";
        return std::nullopt;
    }
    o.format = *format;
    return o;
}

// An empty name or type counts as missing, so the result is empty only if `fallback` is.
std::string ItemLabel(const DataModel::FloorMapItem& item, const std::string& fallback) {
    if (item.name && !item.name->empty()) return *item.name;
    if (item.type && !item.type->empty()) return *item.type;
    return fallback;
}

// Each child is passed its parent's full new name, so names grow with depth: under "Kitchen", a
// "Wall0" holding a "Trim" gives "Kitchen Wall0" and "Kitchen Wall0 Trim". Name a tree only once,
// since a second pass would add the prefixes again.
void NameTree(engine::GameObject* go, const std::string& name) {
    go->name = name;
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        NameTree(child, name + " " + child->name);
    }
}

// The built spaces follow the plan's items in order (as `vexlo stats` pairs them).
template <class Ref>
void NameSpaces(const std::vector<Ref>& built, const std::vector<DataModel::FloorMapItem>& items) {
    // Counts only the live references: a null one uses up no item. With built {A, null, B} and
    // items {x, y}, A is named after x and B after y. Objects beyond the last item keep their
    // names.
    size_t index = 0;
    for (const auto& ref : built) {
        if (!ref) continue;
        const std::string fallback = ref->gameObject()->name;
        if (index < items.size()) NameTree(ref->gameObject(), ItemLabel(items[index], fallback));
        ++index;
    }
}

// False (and one line on `err`) when the file could not be written.
bool Write(const std::string& path, const std::string& bytes, std::ostream& err) {
    if (auto failure = engine::AtomicFile::Write(path, bytes)) {
        err << "vexlo: cannot write '" << path << "': " << *failure << "\n";
        return false;
    }
    return true;
}

}  // namespace

void NameAfterPlanItems(const BuiltPlan& built, const std::string& rootName) {
    if (built.root) built.root->name = rootName;
    for (FloorController* fc : built.floors) {
        const auto& level = fc->LevelData();
        NameSpaces(fc->allRoomSpaces, level.GetRoomSpaces());
        NameSpaces(fc->allOutsideSpaces, level.GetOutsideSpaces());
        // Openings: one built object per position of an item that has a direction for it.
        size_t next = 0;
        for (const auto& item : level.GetAllOpeningSpaces()) {
            // Such an item has no built objects, so it must not advance `next`, or every later
            // opening would take its neighbour's name.
            if (!FloorController::ItemIsFinite(item) || !item.normalizedPositions) continue;
            const size_t positions = item.normalizedPositions->size();
            const size_t directions = item.directions ? item.directions->size() : 0;
            // A position without a direction has no object: 3 positions with 2 directions use up
            // two entries of `allOpenings`.
            for (size_t i = 0; i < std::min(positions, directions); ++i, ++next) {
                if (next >= fc->allOpenings.size()) return;
                const auto& ref = fc->allOpenings[next];
                // Unlike in NameSpaces, an empty reference still keeps its slot, because the loop
                // advances `next` along with `i`.
                if (!ref) continue;
                std::string name = ItemLabel(item, ref->gameObject()->name);
                // Numbered from 1, and only when the item has several positions: "Window 1" and
                // "Window 2", but a lone "Window".
                if (positions > 1) name += " " + std::to_string(i + 1);
                NameTree(ref->gameObject(), name);
            }
        }
    }
}

engine::ExportModel ExportModelOf(const DataModel::FloorMapV2& plan, int onlyFloor,
                                  const std::string& rootName) {
    BuiltPlan built = BuildPlan(plan, onlyFloor);
    // Materials and names come before Collect, which has to see the finished objects.
    engine::MaterialLibrary::ApplyDefaults(built.root);
    NameAfterPlanItems(built, rootName);
    return engine::ModelCollector::Collect(built.root);
}

int ExportPlan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto options = ParseArgs(args, err);
    if (!options) return 2;
    auto plan = ReadPlanFile(options->plan, err);
    if (!plan) return 1;
    if (!FloorExists("export", options->plan, *plan, options->floor, err)) return 2;
    const std::string name = fs::path(options->plan).stem().string();
    // Starts from an empty scene, so that nothing built earlier gets into the export.
    engine::Application::Reset();
    std::string body, mtl, what;
    if (options->format == Format::Svg) {
        // A drawing shows one storey, so a negative floor, which means all of them elsewhere,
        // becomes floor 0 here. If no floor is built, `body` stays empty and the check below
        // reports it.
        BuiltPlan built = BuildPlan(*plan, options->floor < 0 ? 0 : options->floor);
        const int floor = options->floor < 0 ? 0 : options->floor;
        if (!built.floors.empty())
            body =
                PlanDrawing::Svg(*built.floors.front(), name + " - floor " + std::to_string(floor));
        what = "plan of floor " + std::to_string(floor);
    } else {
        engine::ExportModel model = ExportModelOf(*plan, options->floor, name);
        if (!model.empty()) {
            if (options->format == Format::Glb) {
                const auto bytes = engine::GltfWriter::Glb(model);
                // The string serves as a byte buffer; it may hold zero bytes, so use its size and
                // never treat it as a C string.
                body.assign(bytes.begin(), bytes.end());
            } else if (options->format == Format::Gltf) {
                body = engine::GltfWriter::Gltf(model);
            } else {
                // The model refers to its material file by bare name, which works because the file
                // is written beside it: "out/house.obj" names "house.mtl" and goes with
                // "out/house.mtl".
                const std::string mtlName = fs::path(options->output).stem().string() + ".mtl";
                auto files = engine::ObjWriter::Write(model, mtlName);
                body = std::move(files.obj);
                mtl = std::move(files.mtl);
            }
        }
        what = std::to_string(model.MeshNodeCount()) + " meshes";
    }
    // The output is already held in strings, so the built objects can go before any file is
    // written.
    engine::Application::Reset();
    if (body.empty()) {
        err << "vexlo: cannot export '" << options->plan
            << "': the building has nothing to draw (no room or area that can be built)\n";
        return 1;
    }
    // Only OBJ output fills `mtl`. It is written first, so a failure here leaves no new model file
    // that points to missing materials.
    if (!mtl.empty()) {
        const std::string mtlPath = (fs::path(options->output).parent_path() /
                                     (fs::path(options->output).stem().string() + ".mtl"))
                                        .string();
        if (!Write(mtlPath, mtl, err)) return 1;
        out << "wrote " << mtlPath << "\n";
    }
    if (!Write(options->output, body, err)) return 1;
    // The byte count is that of the main file, without the .mtl.
    out << "wrote " << options->output << " (" << what << ", " << body.size() << " bytes)\n";
    return 0;
}

}  // namespace Tovrin
