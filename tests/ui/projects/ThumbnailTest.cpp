/*
 * Checks the path from a scene object to a thumbnail file and back: framing and rendering, the
 * hook around the render, saving, loading with a built-in fallback, copying, and the batch run
 * over interior modules. Each test works in its own temporary folder, which stands in for both the
 * storage and the resource root. Errors logged for screenshots are collected so that tests can
 * count them. Tests that need a real picture are skipped where no OpenGL context can be made.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/PlanBuilder.h"
#include "building/FloorController.h"
#include "core/GameEditorEvents.h"
#include "core/Layers.h"
#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/FloorMapJson.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Storage.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/HeadlessContext.h"
#include "support/PlanTexts.h"
#include "ui/projects/ScreenShot.h"
#include "ui/projects/ThumbnailGenerator.h"
#include "ui/projects/ThumbnailGeneratorUtils.h"

namespace fs = std::filesystem;
using namespace Corvane::Designer;
using Corvane::Designer::Utils::ThumbnailGeneratorUtils;
using Corvane::Events::GameEditorEvents;

// GTEST_SKIP returns from the function it stands in, so this belongs in the test body itself; in a
// helper the test would carry on.
#define REQUIRE_GL()                         \
    if (!engine::SceneRenderer::Available()) \
    GTEST_SKIP() << "no OpenGL ES 3 context: " << engine::gl::HeadlessContext::lastError()

namespace {
// Redirects the process-wide storage and resource roots for one test and puts them back
// afterwards.
class ThumbnailTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart, and the counter keeps apart the
        // tests within one process.
        static int run = 0;
        dir_ = fs::temp_directory_path() /
               ("vexlo_thumb_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "resources");
        // The root is global, so the old one is kept for TearDown to restore.
        oldResources_ = engine::Resources::root();
        engine::Resources::SetRoot((dir_ / "resources").string());
        engine::Storage::SetOverride((dir_ / "data").string());
        engine::Application::Reset();
        GameEditorEvents::ClearAll();
        logToken_ = RCLogger::OnLog.Add(
            [this](const std::string& msg, RCLogger::LogCategory c, RCLogger::LogType type) {
                // Other categories and mere warnings are dropped, so the size of errors_ is the
                // number of failed screenshots reported.
                if (c == RCLogger::LogCategory::Screenshot && type == RCLogger::LogType::Error)
                    errors_.push_back(msg);
            });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture and must go before the fixture does.
        RCLogger::OnLog.Remove(logToken_);
        GameEditorEvents::ClearAll();
        engine::Application::Reset();
        engine::Storage::ClearOverride();
        engine::Resources::SetRoot(oldResources_);
        fs::remove_all(dir_);
    }

    // The name includes the extension here, while Load, Exists and Duplicate are called without
    // it.
    fs::path Thumb(const std::string& name) const { return dir_ / "data" / "Thumbnails" / name; }

    // The pixels are never set because they do not matter: tests tell these files apart by their
    // width and height.
    static void WritePng(const fs::path& path, int w, int h) {
        fs::create_directories(path.parent_path());
        engine::Texture2D t(w, h);
        auto png = t.EncodeToPNG();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
    }

    // A plate of `color` lying on the ground, `size` metres wide, at height y.
    static engine::GameObject* Plate(const std::string& name, engine::Transform* parent, float size,
                                     float y, engine::Color color) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        // The quad starts at one corner and is spanned by two edges, which centres it on the
        // parent's vertical axis. Size 4 at height 3 runs from (-2, 3, -2) to (2, 3, 2).
        go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::ToMesh(
            engine::MeshDraft::Quad(engine::Vector3(-size / 2, y, -size / 2),
                                    engine::Vector3(size, 0, 0), engine::Vector3(0, 0, size)));
        auto material = std::make_shared<engine::Material>(name);
        material->color = color;
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }

    // Compares channels by ratio because lighting changes the brightness. The colour (0.9, 0.15,
    // 0.1) dimmed to half still passes, as 0.45 is above 0.25 and above 1.6 * 0.075 = 0.12. White
    // fails, since 1 is not above 1.6.
    static bool Reddish(const engine::Color& c) {
        return c.r > 0.25f && c.r > 1.6f * c.g && c.r > 1.6f * c.b;
    }
    static bool Greenish(const engine::Color& c) {
        return c.g > 0.25f && c.g > 1.6f * c.r && c.g > 1.6f * c.b;
    }
    // The test result is added as 0 or 1, so n ends as the number of matching pixels.
    static int Count(const engine::Texture2D& t, bool (*test)(const engine::Color&)) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) n += test(t.GetPixel(x, y));
        return n;
    }

    fs::path dir_;
    std::string oldResources_;
    engine::EventToken logToken_ = 0;
    std::vector<std::string> errors_;
};
}  // namespace

TEST_F(ThumbnailTest, RoomTopViewShowsItsFloorAtTheCentre) {
    REQUIRE_GL();
    const std::string text =
        plan_texts::Plan({plan_texts::Floor(plan_texts::Rect("Living", 0, 0, 6, 4))});
    Tovrin::BuiltPlan built = Tovrin::BuildPlan(DataModel::DeserializeFloorMapJsonFile(text), 0);
    engine::Transform* rooms = built.floors.at(0)->roomsContainer.get();
    ASSERT_NE(rooms, nullptr);
    // The defaults go on first; the test colour below then replaces them on the floors.
    engine::MaterialLibrary::ApplyDefaults(rooms->gameObject());
    auto floorColour = std::make_shared<engine::Material>("TestFloor");
    floorColour->color = engine::Color(0.9f, 0.15f, 0.1f);
    int floors = 0;
    for (auto* r : rooms->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
        if (r->gameObject()->layer == Layers::FloorNumber) {
            r->SetSharedMaterial(floorColour);
            ++floors;
        }
    // If no renderer were on the floor layer, nothing would have been painted and the colour check
    // below would fail for the wrong reason.
    ASSERT_GT(floors, 0);
    // The room box is a collider volume holding a copy of the floor and walls; drawn, it
    // fights with them in the picture.
    for (auto* r : rooms->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
        if (r->gameObject()->layer == Layers::RoomBoxNumber) {
            EXPECT_FALSE(r->enabled()) << "the room template draws its room box";
            // Switched off even when the check above fails, so that the picture checks still judge
            // the rest of the room.
            r->SetEnabled(false);
        }
    engine::GameObject::Create("Sun")->AddComponent<engine::Light>()->transform()->SetRotation(
        engine::Euler(60, 20, 0));

    // The project thumbnail and share picture, as the serializer takes them.
    const engine::Vector3 top(0, -3, 0.5f);
    // The direction (0, -3, 0.5) leans about 9.5 degrees from straight down, since 0.5 / 3 is the
    // tangent of that angle.
    ASSERT_TRUE(ThumbnailGeneratorUtils::TakeAndSaveScreenshot(rooms, "Floormap_Home_persp.png",
                                                               true, top));
    ASSERT_TRUE(ThumbnailGeneratorUtils::TakeAndSaveScreenshotInHireResolution(
        rooms, "Share_Home_persp.png", true, top));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();

    // The same view is checked at both sizes: 256 pixels for the thumbnail and 2048 for the shared
    // picture.
    for (auto [name, size] : {std::pair{"Floormap_Home_persp", 256}, {"Share_Home_persp", 2048}}) {
        ASSERT_TRUE(ThumbnailGeneratorUtils::Exists(name));
        auto picture = ThumbnailGeneratorUtils::Load(name);
        ASSERT_NE(picture, nullptr) << name;
        ASSERT_EQ(picture->width(), size) << name;
        ASSERT_EQ(picture->height(), size) << name;
        int background = 0;
        // Looks at every fourth pixel in both directions, which keeps the large picture cheap: 64
        // * 64 = 4096 samples at size 256 and 512 * 512 = 262144 at 2048.
        for (int y = 0; y < size; y += 4)
            for (int x = 0; x < size; x += 4)
                background += picture->GetPixel(x, y) == engine::Color::white();
        const int samples = (size / 4) * (size / 4);
        // At size 256 the limit is 4096 * 0.6 = 2457.6, so at most 2457 samples may be background.
        EXPECT_LT(background, samples * 0.6) << name << ": the room should fill the picture";
        EXPECT_GT(background, 0) << name << ": the white background shows around the room";
        engine::Color centre = picture->GetPixel(size / 2, size / 2);
        EXPECT_TRUE(Reddish(centre))
            << name << ": centre " << centre.r << " " << centre.g << " " << centre.b;
    }
}

// Has no REQUIRE_GL, so it also runs where no context can be made. Each row is a different way of
// having nothing to draw, and each must fail before the hook is raised.
TEST_F(ThumbnailTest, NothingVisibleWritesNoFileAndRaisesNoHook) {
    int hooks = 0;
    GameEditorEvents::OnRenderForScreenshot.Add([&](bool) { ++hooks; });
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    engine::GameObject* emptyMesh = engine::GameObject::Create("EmptyMesh");
    // The mesh exists but has no vertices, so a renderer and a mesh alone do not count as
    // something visible.
    emptyMesh->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>();
    emptyMesh->AddComponent<engine::MeshRenderer>();
    engine::GameObject* disabled = Plate("Disabled", nullptr, 2, 0, engine::Color::red());
    disabled->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    engine::GameObject* hiddenChild = engine::GameObject::Create("HiddenChild");
    // Only the child is inactive; the target itself stays active, unlike the last case.
    Plate("Child", hiddenChild->transform(), 2, 0, engine::Color::red())->SetActive(false);
    engine::GameObject* inactive = Plate("Inactive", nullptr, 2, 0, engine::Color::red());
    inactive->SetActive(false);

    const std::pair<const char*, engine::GameObject*> rows[] = {
        {"no target", nullptr},          {"no renderer", empty},
        {"empty mesh", emptyMesh},       {"disabled renderer", disabled},
        {"inactive child", hiddenChild}, {"inactive target", inactive},
    };
    for (auto [what, target] : rows) {
        // Cleared for each row, so the count of one below belongs to this target alone.
        errors_.clear();
        EXPECT_FALSE(ThumbnailGeneratorUtils::TakeAndSaveScreenshot(
            target ? target->transform() : nullptr, "Floormap_Empty_persp.png", true,
            engine::Vector3(0, -1, 0)))
            << what;
        EXPECT_FALSE(fs::exists(Thumb("Floormap_Empty_persp.png"))) << what;
        EXPECT_EQ(errors_.size(), 1u) << what << ": the failure is logged";
    }
    // A listener that hides parts of the scene must not be called for a picture that is never
    // taken.
    EXPECT_EQ(hooks, 0);
}

TEST_F(ThumbnailTest, ScreenshotHookWrapsTheRenderAndItsChangesAreDrawn) {
    REQUIRE_GL();
    // A red roof over a green floor; the hook hides the roof for the picture, as the building
    // does for its thumbnails.
    engine::GameObject* house = engine::GameObject::Create("House");
    Plate("Floor", house->transform(), 4, 0, engine::Color(0.1f, 0.8f, 0.1f));
    engine::GameObject* roof = Plate("Roof", house->transform(), 4, 3, engine::Color::red());
    std::vector<bool> raised;
    // The argument is true before the render and false after it, so the roof is inactive only
    // while the picture is taken.
    GameEditorEvents::OnRenderForScreenshot.Add([&](bool before) {
        raised.push_back(before);
        roof->SetActive(!before);
    });
    // Thick blue fog in the scene must not tint the picture, and stays on for the scene.
    const engine::Color fogColor = engine::RenderSettings::fogColor;
    // Fog settings are static, so colour and density are kept here and put back once the picture
    // is taken.
    const float fogDensity = engine::RenderSettings::fogDensity;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = engine::Color::blue();
    engine::RenderSettings::fogDensity = 0.5f;

    ASSERT_TRUE(ThumbnailGeneratorUtils::TakeAndSaveScreenshot(
        house->transform(), "Building_House_persp.png", false, engine::Vector3(1, -1, 1)));
    EXPECT_TRUE(engine::RenderSettings::fog);
    engine::RenderSettings::fogColor = fogColor;
    engine::RenderSettings::fogDensity = fogDensity;
    // Exactly one call on each side of the render, in this order; a missing second call would
    // leave the roof hidden.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_TRUE(roof->activeSelf()) << "restored after the render";
    auto picture = ThumbnailGeneratorUtils::Load("Building_House_persp");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(Count(*picture, Reddish), 0) << "the roof was hidden for the picture";
    // The limit is 65536 / 10 = 6553 pixels in whole numbers, about a tenth of the picture.
    EXPECT_GT(Count(*picture, Greenish), 256 * 256 / 10) << "the floor fills the frame";

    // Without the hook the roof is drawn over the floor.
    GameEditorEvents::OnRenderForScreenshot.Clear();
    // Same file name as before, so the new picture has to replace the old one; a kept file would
    // still show no red.
    ASSERT_TRUE(ThumbnailGeneratorUtils::TakeAndSaveScreenshot(
        house->transform(), "Building_House_persp.png", false, engine::Vector3(1, -1, 1)));
    picture = ThumbnailGeneratorUtils::Load("Building_House_persp");
    EXPECT_GT(Count(*picture, Reddish), 256 * 256 / 10);
}

TEST_F(ThumbnailTest, FramesTheTargetWholeTightAndCentred) {
    REQUIRE_GL();
    // A tower standing at one corner of a plate: lopsided in every view, off the origin.
    engine::GameObject* target = engine::GameObject::Create("Target");
    // Away from the origin, so a camera aimed at the world's centre instead of the target would
    // miss it.
    target->transform()->localPosition = engine::Vector3(30, 2, -12);
    Plate("Plate", target->transform(), 6, 0, engine::Color(0.1f, 0.8f, 0.1f));
    engine::GameObject* tower = engine::GameObject::Create("Tower", target->transform());
    // With a box centred on its own origin, the move puts it from 2 to 3 in x and z and from 0 to
    // 5 in height. The plate ends at 3, so the outer sides are flush with its edges.
    tower->AddComponent<engine::MeshFilter>()->sharedMesh = engine::ToMesh(
        engine::MeshDraft::Hexahedron(1, 5, 1).Move(engine::Vector3(2.5f, 2.5f, 2.5f)));
    tower->AddComponent<engine::MeshRenderer>();

    struct Row {
        bool orthographic;
        engine::Vector3 direction;
        int width, height;
    };
    // Covers both projections, steep and shallow views, and square, wide and tall pictures. The
    // directions are not of unit length.
    const Row rows[] = {
        {true, {0, -1, 0}, 128, 128},         {true, {0, -3, 0.5f}, 128, 128},
        {false, {1, -1, 1}, 128, 128},        {false, {0, -1, 0}, 128, 128},
        {false, {-1, -0.3f, 0.2f}, 128, 128}, {false, {1, -1, 1}, 200, 100},
        {true, {1, -1, 1}, 100, 200},
    };
    for (const Row& row : rows) {
        engine::ModelPreview::Settings settings;
        settings.width = row.width;
        settings.height = row.height;
        settings.orthographic = row.orthographic;
        settings.direction = row.direction;
        std::string failure;
        // Calls the renderer directly, without a file, so that the size can be chosen for each
        // row.
        auto picture = engine::ModelPreview::Render(target, settings, &failure);
        ASSERT_NE(picture, nullptr) << failure;
        // The bounds start inside out so that the first drawn pixel sets all four. With nothing
        // drawn in a 128 pixel picture, left and right both come out as 128, and their sum of 256
        // fails the fill check below.
        int x0 = row.width, x1 = -1, y0 = row.height, y1 = -1;
        for (int y = 0; y < row.height; ++y)
            for (int x = 0; x < row.width; ++x)
                if (picture->GetPixel(x, y) != engine::Color::white()) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        // Margins are counted in blank pixels. With columns 5 to 122 drawn in a width of 128, left
        // is 5 and right is 128 - 1 - 122 = 5.
        const int left = x0, right = row.width - 1 - x1, bottom = y0, top = row.height - 1 - y1;
        const std::string where = std::string(row.orthographic ? "orthographic" : "perspective") +
                                  " from (" + std::to_string(row.direction.x) + ", " +
                                  std::to_string(row.direction.y) + ", " +
                                  std::to_string(row.direction.z) + ") at " +
                                  std::to_string(row.width) + "x" + std::to_string(row.height);
        // One blank pixel on each side is required, because a shape that touches the border may go
        // on beyond it.
        EXPECT_GE(std::min({left, right, bottom, top}), 1) << where << ": nothing cut off";
        // One direction is enough, since the outline seldom has the proportions of the picture. At
        // 128 pixels the two margins together may take 128 / 10 = 12.
        EXPECT_TRUE(left + right <= row.width / 10 || bottom + top <= row.height / 10)
            << where << ": fills the picture (margins " << left << " " << right << " " << bottom
            << " " << top << ")";
        // Two pixels of difference are allowed for rounding to whole pixels.
        EXPECT_LE(std::abs(left - right), 2) << where << ": centred across";
        EXPECT_LE(std::abs(bottom - top), 2) << where << ": centred up and down";
    }
}

TEST_F(ThumbnailTest, LoadPrefersTheOwnFileAndFallsBackToTheBuiltInOne) {
    // The built-in picture is 3 wide and the own one 5, so the width tells which file was loaded.
    WritePng(dir_ / "resources" / "EmbeddedThumbnails" / "Floormap_Sample_persp.png", 3, 2);

    EXPECT_TRUE(ThumbnailGeneratorUtils::Exists("Floormap_Sample_persp"));
    auto builtIn = ThumbnailGeneratorUtils::Load("Floormap_Sample_persp");
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->width(), 3);

    WritePng(Thumb("Floormap_Sample_persp.png"), 5, 4);
    // The same name was loaded a moment ago, so this also shows that the earlier result is not
    // simply handed out again.
    auto own = ThumbnailGeneratorUtils::Load("Floormap_Sample_persp");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->width(), 5);
    EXPECT_EQ(own->height(), 4);

    EXPECT_FALSE(ThumbnailGeneratorUtils::Exists("Floormap_Missing_persp"));
    // A missing picture gives null, and Exists agrees with Load about it.
    EXPECT_EQ(ThumbnailGeneratorUtils::Load("Floormap_Missing_persp"), nullptr);
}

TEST_F(ThumbnailTest, DuplicateCopiesButNeverOverwrites) {
    WritePng(Thumb("Floormap_a_persp.png"), 5, 4);
    WritePng(Thumb("Floormap_b_persp.png"), 7, 7);

    EXPECT_TRUE(ThumbnailGeneratorUtils::Duplicate("Floormap_a_persp", "Floormap_c_persp"));
    // Width 5 is that of a, so the copy holds the source's picture.
    EXPECT_EQ(ThumbnailGeneratorUtils::Load("Floormap_c_persp")->width(), 5);
    EXPECT_FALSE(ThumbnailGeneratorUtils::Duplicate("Floormap_a_persp", "Floormap_b_persp"));
    // Still 7 wide: the refused copy left the existing target as it was.
    EXPECT_EQ(ThumbnailGeneratorUtils::Load("Floormap_b_persp")->width(), 7);
    EXPECT_FALSE(ThumbnailGeneratorUtils::Duplicate("Floormap_none_persp", "Floormap_d_persp"));
    // A missing source must not leave an empty target behind.
    EXPECT_FALSE(fs::exists(Thumb("Floormap_d_persp.png")));
}

TEST_F(ThumbnailTest, ModuleThumbnailsAreKeptUnlessRegenerating) {
    REQUIRE_GL();
    // Lists three modules, but only two get a template below; the third must be passed over
    // without stopping the run.
    std::ofstream(dir_ / "resources" / "interior_modules.json")
        << R"({"modules": [{"prefab": "Test_Table"}, {"prefab": "Test_Chair"},
                          {"prefab": "Test_Unregistered"}]})";
    for (const char* name : {"Test_Table", "Test_Chair"})
        engine::Resources::RegisterTemplate(RCSettings::MODULES_FOLDER + name,
                                            {name, [name](engine::Transform* parent) {
                                                 return Plate(name, parent, 1, 0,
                                                              engine::Color(0.2f, 0.3f, 0.9f));
                                             }});
    const fs::path out =
        dir_ / "resources" / "Corvane" / "InteriorDesigner" / "Resources" / "Thumbnails";
    // A 3 by 3 picture cannot be mistaken for a generated one, which is 256 wide.
    WritePng(out / "Test_Table.png", 3, 3);

    engine::GameObject* go = engine::GameObject::Create("Generator");
    auto* generator = go->AddComponent<ThumbnailGenerator>();
    // Only the chair counts: the table already has a picture and the third module has no template.
    EXPECT_EQ(generator->GenerateAll(), 1);
    engine::Texture2D table, chair;
    auto read = [](const fs::path& p, engine::Texture2D& t) {
        std::ifstream in(p, std::ios::binary);
        return t.LoadImage(std::string((std::istreambuf_iterator<char>(in)), {}));
    };
    ASSERT_TRUE(read(out / "Test_Table.png", table));
    EXPECT_EQ(table.width(), 3) << "kept";
    ASSERT_TRUE(read(out / "Test_Chair.png", chair));
    EXPECT_EQ(chair.width(), 256);
    // The corner lies outside the framed plate, so it shows the bare background.
    const engine::Color corner = chair.GetPixel(0, 0);
    EXPECT_NEAR(corner.r, 0.3f, 0.01f) << "on the generator's background";
    EXPECT_NEAR(corner.a, 0.0f, 0.01f) << "transparent around the module";
    // Nothing else in this scene has a renderer, so any that is found would be a module copy left
    // behind.
    EXPECT_EQ(engine::FindObjectsOfType<engine::MeshRenderer>().size(), 0u)
        << "the module copies are gone";

    generator->regenerate = true;
    // Now the table is made again as well, which gives two; the module without a template still
    // does not count.
    EXPECT_EQ(generator->GenerateAll(), 2);
    ASSERT_TRUE(read(out / "Test_Table.png", table));
    EXPECT_EQ(table.width(), 256);
}

TEST_F(ThumbnailTest, ScreenShotNameCarriesTheLocalTime) {
    std::tm t{};
    // Years count from 1900 and months from 0, so 2 means March and appears as 03. The day, minute
    // and second check that single digits are padded.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    EXPECT_EQ(ScreenShot::BuildName("shot", t), "shot_20240305140709.png");
}
