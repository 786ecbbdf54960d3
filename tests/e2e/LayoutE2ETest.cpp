#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "app/BuildingTemplates.h"
#include "app/CatalogTemplates.h"
#include "app/DrawerTemplates.h"
#include "app/EditorTemplates.h"
#include "app/MenuTemplates.h"
#include "app/Replay.h"
#include "app/SettingsTemplates.h"
#include "app/UiTemplates.h"
#include "core/GameEditorEvents.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Storage.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/HeadlessContext.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "support/LayoutCheck.h"
#include "ui/projects/ProjectThumbnailCache.h"
#include "ui/projects/UISavingItem.h"
#include "view/Navigation.h"

namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.0f / 60.0f;

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "\n  " + l;
    return s;
}

// A screen in pixels and its pixels per density-independent pixel.
struct Screen {
    int width, height;
    float density;
};

// The whole app from its start screen on a screen of the given size, driven as a user drives it,
// over a fresh private storage folder.
class LayoutE2ETest : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override {
        engine::Debug::logEnabled = false;
        width = GetParam().width;
        height = GetParam().height;
        dir = fs::temp_directory_path() / ("vexlo-layout-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Storage::SetOverride(dir.string());
        engine::Application::Reset();
        Corvane::Events::GameEditorEvents::ClearAll();
        Corvane::Designer::Navigation::IsCatalog = false;
        Corvane::Designer::ProjectThumbnailCache::Shared().Clear();
        Tovrin::RegisterUiTemplates();
        Tovrin::RegisterBuildingTemplates();
        Tovrin::RegisterEditorTemplates();
        Tovrin::RegisterDrawerTemplates();
        Tovrin::RegisterMenuTemplates();
        Tovrin::RegisterSettingsTemplates();
        Tovrin::RegisterCatalogTemplates();
        engine::Input::SetScreenSize(width, height);
        engine::Input::SetScreenDensity(GetParam().density);
        // Texts measure with the fonts they are drawn with, as in the window, from the first
        // layout on.
        if (engine::gl::HeadlessContext::Ensure() && !engine::ui::UiDrawer::initialized())
            engine::ui::UiDrawer::Init(1.0f);
        if (savedProject) {
            // A listed project shows its row of chips, the widest row of the start screen.
            fs::create_directories(dir / "FloorMaps");
            const auto sample = engine::Resources::FindFile("EmbeddedFloorMaps/Country Cottage");
            ASSERT_TRUE(sample);
            fs::copy_file(*sample, dir / "FloorMaps" / "My home.json");
        }
        Tovrin::RegisterAppScenes();
        engine::SceneManager::LoadSceneNow(0);
        Step(40);
    }
    void TearDown() override {
        engine::Application::Reset();
        Corvane::Designer::ProjectThumbnailCache::Shared().Clear();
        engine::Storage::ClearOverride();
        fs::remove_all(dir);
        engine::Debug::logEnabled = true;
    }

    static void Step(int frames = 1) { engine::Application::StepFrames(frames, kDt); }

    // A press where the replay's `click "LABEL"` presses, then time for what it opens.
    void Click(const std::string& label, int settle = 40) {
        engine::GameObject* go = Tovrin::FindControlByLabel(label);
        ASSERT_NE(go, nullptr) << label;
        const engine::Vector2 at =
            go->GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
        engine::Input::InjectMousePosition(at);
        engine::Input::InjectMouseButton(0, true);
        Step();
        engine::Input::InjectMouseButton(0, false);
        Step(settle);
    }
    // A chip of the editor's top bar, through "More" where it folds there.
    void ClickInTopBar(const std::string& label, int settle = 40) {
        if (Tovrin::IsReachable(Tovrin::FindControlByLabel("More"))) Click("More");
        Click(label, settle);
    }
    void Key(engine::KeyCode key, int settle = 40) {
        engine::Input::InjectKey(key, true);
        Step();
        engine::Input::InjectKey(key, false);
        Step(settle);
    }

    // The layout check of the screen as shown, and its picture in artefacts/ to be looked at.
    void Check(const std::string& screen, const support::LayoutRules& rules = {}) {
        SCOPED_TRACE(screen);
        const auto problems = support::LayoutProblems(width, height, rules);
        EXPECT_TRUE(problems.empty()) << Joined(problems);
        Shoot(screen);
    }
    void Shoot(const std::string& screen) const {
        if (!engine::gl::HeadlessContext::Ensure()) return;
        engine::gl::RenderTarget target;
        if (!target.Renderbuffers(width, height, 0, true)) return;
        target.Bind();
        glViewport(0, 0, width, height);
        glClearColor(0.93f, 0.94f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (engine::Camera* cam = engine::Camera::main())
            engine::SceneRenderer::Render(*cam, width, height);
        if (!engine::ui::UiDrawer::initialized()) engine::ui::UiDrawer::Init(1.0f);
        engine::ui::UiDrawer::Draw(width, height);
        auto picture = engine::gl::ReadFramebuffer(width, height);
        target.Release(true);
        if (!picture) return;
        fs::create_directories("artefacts");
        const auto png = picture->EncodeToPNG();
        std::ofstream("artefacts/Layout_" + std::to_string(width) + "x" + std::to_string(height) +
                          "_" + screen + ".png",
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
    }

    int width = 0, height = 0;
    fs::path dir;
    bool savedProject = false;
};

}  // namespace

// The start screen holds its layout wherever the app runs, on phones at a fingertip of 48
// points: the start wizard, both tabs with a saved project, renaming it, its options panel, the
// delete confirmation, the naming dialog and the project list over the open project. Its controls
// keep a page margin of 16 points from the screen's sides, and buttons stacked in a column are of
// one width.
class StartLayoutE2ETest : public LayoutE2ETest {
  protected:
    void SetUp() override {
        savedProject = true;
        LayoutE2ETest::SetUp();
    }
    void Check(const std::string& screen) {
        LayoutE2ETest::Check(screen, {16.0f * GetParam().density, true});
    }
    // The options panel of the listed project, as the row's options ask for it.
    void OpenOptions() {
        auto* row = engine::FindObjectOfType<Corvane::Designer::UI::UISavingItem>();
        ASSERT_NE(row, nullptr);
        row->OnOptionButton();
        Step(40);
    }
};

TEST_P(StartLayoutE2ETest, TheStartScreenKeepsItsControlsOnScreenApartAndFingertipSized) {
    Check("wizard");
    Click("Open project");
    Check("start_projects");
    Click("Rename");
    Check("renaming");
    Key(engine::KeyCode::Return);
    OpenOptions();
    Check("options");
    Click("Rename");
    Check("options_rename");
    Click("Cancel");
    Click("Close");
    Click("Delete");
    Check("delete_alert");
    Click("Cancel");
    Click("New project");
    Check("start_naming");
    Click("Cancel");
    Click("Sample homes");
    Check("start_samples");
    // Over an open project the top bar holds "Close" too.
    Click("My projects");
    Click("Open", 90);
    // Time for the list to slide in.
    ClickInTopBar("Projects", 120);
    Check("over_project");
}

// The editor's screens and panels hold their layout: the editor with a sample, the offer to
// keep it, each of its panels, the project list over it, an item's naming dialog and the
// building preview. On a phone its controls are 44 points or more, as phone apps make them, and
// "Projects" and "Settings" are in the top bar's "More" list.
class EditorLayoutE2ETest : public LayoutE2ETest {
  protected:
    bool Phone() const { return GetParam().density > 1.0f && height > width; }
    void Check(const std::string& screen) {
        LayoutE2ETest::Check(screen, {0.0f, false, Phone() ? 44.0f : 48.0f});
    }
};

TEST_P(EditorLayoutE2ETest, EveryEditorScreenKeepsItsControlsOnScreenApartAndFingertipSized) {
    Click("Open project");
    Click("Sample homes");
    // One sample a row on a phone: the first of them.
    Click(Phone() ? "Country Cottage" : "Family House", 90);
    Check("editor");
    Key(engine::KeyCode::Escape);
    Check("add_as_project");
    Click("Cancel");
    Click("Floors");
    Check("floors");
    Click("Close");
    if (Phone()) {
        Click("More");
        Check("more");
        Click("More");
    }
    ClickInTopBar("Settings");
    Check("settings");
    Click("Close");
    ClickInTopBar("Projects");
    Check("projects_over_editor");
    Click("Close");
    Click("Room");
    Check("item_naming");
    Click("Cancel");
    // The preview saves the sample first.
    Click("Floors");
    Click("Preview", 180);
    Check("preview");
}

// Turned upright, the landscape editor's view buttons become rows along the top of the plan, the
// roof and walls row among them in the 3D view, and the layout check holds; turned back, every
// chip stands exactly where it stood before.
class TurnedEditorLayoutE2ETest : public LayoutE2ETest {
  protected:
    static std::vector<engine::ui::Rect> Rects() {
        engine::ui::Canvas::ForceUpdateCanvases();
        std::vector<engine::ui::Rect> out;
        for (const char* name :
             {"PlanViewButton", "OrbitViewButton", "WalkViewButton", "PresentationViewButton",
              "ResetCameraButton", "FurnishButton", "GuidesButton", "ShellButtons", "FloorsButton",
              "AddAsProjectButton", "DeletePointArea"}) {
            engine::GameObject* go = engine::GameObject::Find(name);
            EXPECT_NE(go, nullptr) << name;
            if (go) out.push_back(go->GetComponent<engine::ui::RectTransform>()->ScreenRect());
        }
        // Hidden until the preview, beside the floors chip.
        if (engine::GameObject* floors = engine::GameObject::Find("FloorsButton"))
            if (engine::Transform* t = floors->transform()->parent()->Find("PreviewControls"))
                out.push_back(
                    t->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect());
        return out;
    }
    void Turn() {
        std::swap(width, height);
        engine::Input::SetScreenSize(width, height);
        Step(3);
    }
};

TEST_P(TurnedEditorLayoutE2ETest, TheViewButtonsFollowTheScreenWhenItTurns) {
    Click("Open project");
    Click("Sample homes");
    Click("Family House", 90);
    Click("3D");
    const std::vector<engine::ui::Rect> wide = Rects();
    ASSERT_EQ(wide.size(), 12u);

    Turn();
    Check("turned_orbit");
    const std::vector<engine::ui::Rect> rows = Rects();
    ASSERT_EQ(rows.size(), 12u);
    // The views in one row at the top, the floors chip after them; the other buttons below.
    for (size_t i : {1, 2, 3, 8}) {
        EXPECT_FLOAT_EQ(rows[i].yMax(), rows[0].yMax()) << i;
        EXPECT_GT(rows[i].x, rows[i - (i == 8 ? 5 : 1)].xMax()) << i;
    }
    for (size_t i : {4, 5, 6, 7}) EXPECT_LT(rows[i].yMax(), rows[0].y) << i;
    EXPECT_LT(rows[4].x, rows[1].x) << "a new row from the left";

    Turn();
    const std::vector<engine::ui::Rect> back = Rects();
    ASSERT_EQ(back.size(), wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        EXPECT_FLOAT_EQ(back[i].x, wide[i].x) << i;
        EXPECT_FLOAT_EQ(back[i].y, wide[i].y) << i;
        EXPECT_FLOAT_EQ(back[i].width, wide[i].width) << i;
        EXPECT_FLOAT_EQ(back[i].height, wide[i].height) << i;
    }
}

std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "at" +
           std::to_string(static_cast<int>(info.param.density));
}

// The desktop window, and portrait phones of 360 x 640, 390 x 844 and 412 x 915 points.
INSTANTIATE_TEST_SUITE_P(Windows, StartLayoutE2ETest,
                         ::testing::Values(Screen{1280, 800, 1.0f}, Screen{720, 1280, 2.0f},
                                           Screen{1170, 2532, 3.0f}, Screen{824, 1830, 2.0f}),
                         ScreenName);
// The desktop window, landscape and portrait, and a phone of 360 x 640 points held upright.
INSTANTIATE_TEST_SUITE_P(Windows, EditorLayoutE2ETest,
                         ::testing::Values(Screen{1280, 800, 1.0f}, Screen{720, 1280, 1.0f},
                                           Screen{720, 1280, 2.0f}),
                         ScreenName);
// The desktop window, turned upright and back.
INSTANTIATE_TEST_SUITE_P(Windows, TurnedEditorLayoutE2ETest,
                         ::testing::Values(Screen{1280, 800, 1.0f}), ScreenName);
