#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "ui/projects/ProjectsTestScene.h"
#include "view/Navigation.h"

using namespace projectstest;
using Corvane::Designer::Navigation;

namespace {

int startLoads = 0;

// The project browser, the editor's data side and the back button; the start screen is a scene
// that only counts its loads.
class NavigationTest : public ProjectsScene {
  protected:
    void SetUp() override {
        ProjectsScene::SetUp();
        startLoads = 0;
        if (!engine::SceneManager::IsInBuild("Start"))
            engine::SceneManager::AddToBuild("Start", [](engine::Scene&) { ++startLoads; });
        Navigation::IsCatalog = false;
        MakeBrowser();
        browser->CreateNewScene();
        engine::GameObject::Create("Navigation")->AddComponent<Navigation>();
        Step();
    }
    void TearDown() override {
        Navigation::IsCatalog = false;
        ProjectsScene::TearDown();
    }
    void DrawRoom() {
        floorMapMenu->CreateNewUIItem(
            Item("Room", "Room 1", {{0.4f, 0.4f, 0}, {0.6f, 0.4f, 0}, {0.6f, 0.6f, 0}}), "Room");
        Step();
    }
    // Escape, and the frames in which the editor leaves.
    static void Back() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Step();
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Step(2);
    }
};

// Writes fail from here until the end of the scope, as on a full disk.
class FullDisk {
  public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = saved_;
        tiny.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }

  private:
    struct rlimit saved_ {};
    void (*signal_)(int) = SIG_DFL;
};

}  // namespace

TEST_F(NavigationTest, ADrawnProjectIsSavedUnderItsNameBeforeLeaving) {
    TypeName("Home");
    DrawRoom();
    Back();
    EXPECT_EQ(startLoads, 1);
    EXPECT_NE(Read(Projects() / "Home.json").find("Room 1"), std::string::npos);
}

// Whatever keeps the drawing from being written, the editor stays with it and asks for a name.
TEST_F(NavigationTest, ADrawingThatCannotBeSavedKeepsTheEditor) {
    DrawRoom();
    Back();
    EXPECT_EQ(startLoads, 0) << "no name yet";
    EXPECT_TRUE(browser->isOpen) << "the browser opens for a name";
    EXPECT_TRUE(fs::is_empty(Projects()));

    browser->Close();
    TypeName("Home");
    {
        FullDisk full;
        Back();
    }
    EXPECT_EQ(startLoads, 0) << "the write failed";
    EXPECT_TRUE(browser->isOpen);

    Back();
    EXPECT_EQ(startLoads, 1) << "once it can be saved, it is, and the editor leaves";
    EXPECT_TRUE(fs::exists(Projects() / "Home.json"));
}

TEST_F(NavigationTest, AnEmptyProjectLeavesWithoutAFile) {
    TypeName("Empty");
    Back();
    EXPECT_EQ(startLoads, 1);
    EXPECT_TRUE(fs::is_empty(Projects()));
}

// An editor that shows no items does not mean that the project has none: the saved file that
// holds drawn items stays as it is.
TEST_F(NavigationTest, LeavingNeverDeletesAProjectFileThatHoldsDrawnItems) {
    TypeName("Home");
    DrawRoom();
    ASSERT_TRUE(browser->AutoSave(nullptr));
    for (auto* entry : floorMapMenu->Entries()) entry->Delete();
    Step();
    Back();
    EXPECT_EQ(startLoads, 1);
    EXPECT_NE(Read(Projects() / "Home.json").find("Room 1"), std::string::npos);
}

TEST_F(NavigationTest, AnUnsavedSampleLeavesWithoutAFile) {
    DrawRoom();
    const std::string sample = browser->dataSerializer->SerializeScene();
    ASSERT_TRUE(browser->LoadThisJson(sample, "Studio Flat"));
    Navigation::IsCatalog = true;
    Step();
    Back();
    EXPECT_EQ(startLoads, 1);
    EXPECT_TRUE(fs::is_empty(Projects()));
}

// Escape in draw mode only ends the drawing.
TEST_F(NavigationTest, EscapeWhileDrawingStaysInTheEditor) {
    TypeName("Home");
    DrawRoom();
    app->currentState = Corvane::Designer::AppController::States::Draw;
    Step();
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    app->currentState = Corvane::Designer::AppController::States::Idle;
    Step();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    Step(2);
    EXPECT_EQ(startLoads, 0);
}
