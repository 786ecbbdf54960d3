/*
 * Turns command-line words into one PNG of a built plan. RenderPlan parses the words, reads the
 * plan, checks the floor, has Draw build and render the scene, and writes the encoded bytes last,
 * so a failure before that leaves the output path untouched. It returns 2 for bad arguments or a
 * missing floor, 1 when reading, drawing or writing fails, and 0 on success. The engine's
 * application state is reset both before and after drawing.
 */
#include "app/RenderCommand.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/PlanBuilder.h"
#include "app/PlanCommands.h"
#include "app/PlanOutputArgs.h"
#include "app/PlanProblems.h"
#include "data/FloorMapJson.h"
#include "data/FloorMapRecords.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/HeadlessContext.h"

namespace Tovrin {

using namespace Corvane::Designer;

namespace {
constexpr int kMinSize = 16;
constexpr int kMaxSize = 8192;

// ParsePlanOutputArgs fills the inherited part and the handler in ParseArgs fills these two
// fields. Without options the result is a 1024x1024 perspective view.
struct Options : PlanOutputArgs {
    bool top = false;
    int size = 1024;
};

// On a bad argument, prints one line and returns nothing.
std::optional<Options> ParseArgs(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    // Returns the error text, or nothing when the value was accepted. Whatever is not --view is
    // read as --size, so a further option in the list below needs its own branch here.
    auto own = [&o](const std::string& option, const std::string& v) -> std::optional<std::string> {
        if (option == "--view") {
            if (v != "top" && v != "persp") return "--view is top or persp, not '" + v + "'";
            o.top = v == "top";
            return std::nullopt;
        }
        auto n = ParseWholeNumber(v);
        if (!n) return "--size needs a whole number of pixels, not '" + v + "'";
        // Both ends are allowed: 16 and 8192 pass, 15 and 8193 are refused.
        if (*n < kMinSize || *n > kMaxSize)
            return "--size " + v + " is outside " + std::to_string(kMinSize) + ".." +
                   std::to_string(kMaxSize);
        o.size = *n;
        return std::nullopt;
    };
    if (!ParsePlanOutputArgs("render", args, {"--view", "--size"}, own,
                             "usage: vexlo render PLAN.json -o OUT.png [--view top|persp] "
                             "[--size N] [--floor I]",
                             o, err))
        return std::nullopt;
    return o;
}

// A failed write keeps the old picture whole.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& png, std::ostream& err) {
    // A view of the vector's bytes without a copy, so `png` must stay alive until the write
    // returns.
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (auto failure = engine::AtomicFile::Write(path, bytes)) {
        err << "vexlo: cannot write '" << path << "': " << *failure << "\n";
        return false;
    }
    return true;
}

// A built building drawn once: the scene exists only for the duration of the call.
std::shared_ptr<engine::Texture2D> Draw(const DataModel::FloorMapV2& plan, const Options& o,
                                        std::string& failure) {
    BuiltPlan built = BuildPlan(plan, o.floor);
    engine::MaterialLibrary::ApplyDefaults(built.root);

    // Sun from the viewer's left: the two wall sides the perspective view shows get different
    // light, and upper storeys throw visible shadows onto lower roofs.
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Euler(50.0f, 70.0f, 0.0f));
    sun->AddComponent<engine::Light>([](engine::Light& l) {
        l.shadows = engine::LightShadows::Soft;
        l.shadowStrength = 0.6f;
    });

    // Asked before the graphics context, so an empty building gets its own message even on a
    // machine that cannot render.
    if (!engine::ModelPreview::VisibleBounds(*built.root)) {
        failure = "the building has nothing to draw (no room or area that can be built)";
        return nullptr;
    }
    if (!engine::SceneRenderer::Available()) {
        failure = "no OpenGL ES 3 context: " + engine::gl::HeadlessContext::lastError();
        return nullptr;
    }
    engine::ModelPreview::Settings settings;
    settings.width = o.size;
    settings.height = o.size;
    settings.background = engine::Color::white();
    settings.orthographic = o.top;
    // The top view looks straight down; the perspective view looks down along the diagonal between
    // the X and Z axes.
    settings.direction = o.top ? engine::Vector3(0, -1, 0) : engine::Vector3(1, -1, 1);
    return engine::ModelPreview::Render(built.root, settings, &failure);
}
}  // namespace

int RenderPlan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto options = ParseArgs(args, err);
    if (!options) return 2;
    auto plan = ReadPlanFile(options->plan, err);
    if (!plan) return 1;
    // Oversized areas only warn: the picture is still drawn and the exit code does not change.
    for (const auto& note : FindOversizedAreas(*plan)) err << "vexlo: warning: " << note << "\n";
    if (!FloorExists("render", options->plan, *plan, options->floor, err)) return 2;
    engine::Application::Reset();
    std::string failure;
    auto picture = Draw(*plan, *options, failure);
    std::vector<std::uint8_t> png = picture ? picture->EncodeToPNG() : std::vector<std::uint8_t>{};
    engine::Application::Reset();
    // An empty `failure` with no bytes means that drawing gave a picture but encoding it did not,
    // hence the fallback text.
    if (!picture || png.empty()) {
        err << "vexlo: cannot render '" << options->plan
            << "': " << (failure.empty() ? "the picture cannot be encoded" : failure) << "\n";
        return 1;
    }
    if (!WritePng(options->output, png, err)) return 1;
    out << "wrote " << options->output << " (" << options->size << "x" << options->size << ", "
        << (options->top ? "top" : "persp") << " view)\n";
    return 0;
}

}  // namespace Tovrin
