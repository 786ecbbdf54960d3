#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <set>

#include "ProjectsTestScene.h"
#include "engine/core/Time.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using namespace projectstest;
using serializertest::FloorMapItem;
using serializertest::FloorMapV2;

namespace {

class UISavingTest : public ProjectsScene {
  protected:
    // An item drawn into the shown floor through the menu, as the create buttons make them.
    void Draw(const std::string& name) {
        floorMapMenu->CreateNewUIItem(
            Item("Room", name.c_str(), {{0.4f, 0.4f, 0}, {0.6f, 0.4f, 0}, {0.6f, 0.6f, 0}}),
            "Room");
        Step();
    }
    std::set<std::string> EntryNames() const {
        std::set<std::string> out;
        for (const FloorMapItem& item : floorMapMenu->GetItemsData())
            out.insert(item.name.value_or(""));
        return out;
    }
    std::set<std::string> Files() const {
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) out.insert(fs::relative(e.path(), dir).string());
        return out;
    }
    static void Press(const std::string& alert, bool ok) {
        AlertPopup* popup = Alert(alert);
        ASSERT_NE(popup, nullptr) << alert;
        ok ? popup->OnClickOk() : popup->OnClickCancel();
        Step();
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

// A new project has no name until the user gives it one: saving it on the way out writes
// nothing, so the drawing can never replace the project that was open before.
TEST_F(UISavingTest, ANewProjectStartsWithoutANameSoAutoSaveKeepsThePreviousProject) {
    MakeBrowser();
    OpenProject("House", RoomPlan());
    EXPECT_EQ(browser->CurrentFileName(), "House");
    const std::string before = Read(Project("House"));
    browser->SaveAndCreateNewLevel(false);
    Step();
    EXPECT_EQ(browser->CurrentFileName(), "");
    Draw("Studio");
    ASSERT_EQ(EntryNames(), std::set<std::string>{"Studio"});
    EXPECT_FALSE(browser->AutoSave(nullptr));
    EXPECT_EQ(Read(Project("House")), before);
    EXPECT_EQ(Files(), std::set<std::string>{"FloorMaps/House.json"});

    // Named, it is saved under its own name.
    TypeName("Studio");
    EXPECT_TRUE(browser->AutoSave(nullptr));
    EXPECT_EQ(Read(Project("House")), before);
    EXPECT_NE(Read(Project("Studio")).find("\"Studio\""), std::string::npos);
}

// A save that does not reach the disk leaves the old file whole, says so, and counts neither as
// a save nor as saved content: leaving still asks, and "Save" starts no new project.
TEST_F(UISavingTest, AFailedSaveIsNotCountedAsSaved) {
    MakeBrowser();
    OpenProject("House", RoomPlan());
    Write(Project("Other"), RoomPlan("Other room"));
    const std::string before = Read(Project("House"));
    Draw("Study");
    const std::string content = browser->lastSaveContent;
    bool saved = true, savedAs = true;
    {
        FullDisk full;
        saved = browser->AutoSave(nullptr);
        savedAs = browser->SaveInternal("House", nullptr);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(savedAs);
    EXPECT_EQ(Read(Project("House")), before);
    EXPECT_NE(Shown("error").find("File too large"), std::string::npos) << Shown("error");
    EXPECT_EQ(browser->lastSaveContent, content);
    EXPECT_EQ(browser->lastSaveTime, 0.0f);
    EXPECT_EQ(EntryNames(), (std::set<std::string>{"Hall", "Study"})) << "no new project";
    EXPECT_FALSE(browser->NoNeedToSave());
    AlertPopup::ClosePopup("error");
    Step(40);

    browser->Load(true, "Other", true);
    Step();
    EXPECT_EQ(Shown("save"), "Save House?: Do you want to save the current configuration?");
    EXPECT_EQ(browser->CurrentFileName(), "House") << "nothing opened before the answer";
}

// Opening reads the text first: one that does not read changes nothing (name, drawing, menus);
// one that reads replaces the old project's items and rows, none of which outlives its objects.
// The same holds for a plan text and a built-in plan.
TEST_F(UISavingTest, OpeningSwitchesOnlyWhenTheTextReads) {
    MakeBrowser();
    OpenProject("House", RoomPlan("Hall"));
    Write(Project("Broken"), "{\"version\": \"v2\", \"floors\": [");
    Write(Project("Empty"), "");
    for (const char* bad : {"Broken", "Empty", "Missing"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(browser->LoadInternal(bad, true));
        Step();
        EXPECT_EQ(browser->CurrentFileName(), "House");
        EXPECT_EQ(browser->SavedFileName(), "House");
        EXPECT_EQ(EntryNames(), std::set<std::string>{"Hall"});
        EXPECT_EQ(floorsMenu->GetItemsData().size(), 1u);
        EXPECT_NE(Alert("error"), nullptr);
        AlertPopup::ClosePopup("error");
        Step(40);
    }
    EXPECT_FALSE(browser->LoadThisJson("not a plan", "Sample"));
    EXPECT_EQ(browser->CurrentFileName(), "House");

    const auto opened = [&](const std::string& name, const std::set<std::string>& rooms) {
        Step(2);
        EXPECT_EQ(browser->CurrentFileName(), name);
        EXPECT_EQ(EntryNames(), rooms);
        EXPECT_EQ(floorsMenu->GetItemsData().size(), 1u);
        for (auto* entry : floorMapMenu->Entries())
            EXPECT_TRUE(entry->cpc) << "a row of a gone item";
    };
    Write(Project("Flat"), RoomPlan("Kitchen"));
    ASSERT_TRUE(browser->LoadInternal("Flat", true));
    opened("Flat", {"Kitchen"});
    ASSERT_TRUE(browser->LoadThisJson(RoomPlan("Porch"), "Sample"));
    opened("Sample", {"Porch"});
    EXPECT_EQ(browser->jsonName, "Sample");
    EXPECT_EQ(browser->SavedFileName(), "") << "a plan text is no project file yet";
}

// The question looks at the whole project: drawn items on any floor need it, an empty project
// or an unchanged one does not.
TEST_F(UISavingTest, TheSaveQuestionLooksAtEveryFloor) {
    using Events = Corvane::Events::GameEditorEvents;
    MakeBrowser();
    const FloorMapItem room = Item("Room", "Bedroom", {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}});
    const struct {
        const char* name;
        bool shownFloorDrawn;
        std::vector<FloorMapItem> upstairs;
        bool noNeed;
    } rows[] = {
        {"every floor empty", false, {}, true},
        {"only the floor above drawn", false, {room}, false},
        {"the shown floor drawn", true, {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Events::OnRequestClearAll.Invoke(true, true, true);
        Step();
        Open({Level("ground", {}), Level("upstairs", row.upstairs)});
        if (row.shownFloorDrawn) Draw("Hall");
        browser->lastSaveContent = "";
        EXPECT_EQ(browser->NoNeedToSave(), row.noNeed);
        browser->lastSaveContent = serializer->SerializeScene();
        EXPECT_TRUE(browser->NoNeedToSave()) << "unchanged since saved";
    }
}

// OK on the question saves over the project's own file, then goes on; a name typed that belongs
// to another project is refused, and that project stays as it was.
TEST_F(UISavingTest, OkOnTheQuestionSavesOverTheProjectsOwnFile) {
    MakeBrowser();
    Write(Project("Other"), RoomPlan("Other room"));
    const std::string other = Read(Project("Other"));
    OpenProject("House", RoomPlan("Hall"));
    Draw("Study");
    browser->Load(true, "Other", true);
    Step();
    Press("save", true);
    EXPECT_NE(Read(Project("House")).find("\"Study\""), std::string::npos);
    EXPECT_EQ(browser->CurrentFileName(), "Other");
    EXPECT_EQ(EntryNames(), std::set<std::string>{"Other room"});
    EXPECT_TRUE(fs::exists(Picture("Floormap_House_persp")) || !engine::SceneRenderer::Available())
        << "the saved project's pictures are taken as after any save";

    // Quitting: saved, then quit.
    Draw("Attic");
    Step(int(6.0f / 0.02f));
    browser->SaveAndQuitApp();
    Step();
    EXPECT_FALSE(engine::Application::quitRequested());
    Press("save", true);
    EXPECT_NE(Read(Project("Other")).find("\"Attic\""), std::string::npos);
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::Reset();
}

// Quitting without a question keeps the changes nobody was asked about; an answered question
// leaves nothing to keep.
TEST_F(UISavingTest, QuittingSaysWhetherTheUserWasAsked) {
    MakeBrowser();
    OpenProject("House", RoomPlan("Hall"));
    ASSERT_TRUE(browser->AutoSave(nullptr));
    std::vector<bool> quits;
    UISaving::quitApplication = [&quits](bool keepUnsaved) { quits.push_back(keepUnsaved); };
    Draw("Study");
    browser->SaveAndQuitApp();
    Step();
    EXPECT_EQ(quits, std::vector<bool>{true}) << "saved moments ago: no question";
    EXPECT_EQ(Alert("save"), nullptr);

    Step(int(6.0f / 0.02f));
    browser->SaveAndQuitApp();
    Step();
    EXPECT_EQ(quits.size(), 1u) << "asked first";
    Press("save", false);
    EXPECT_EQ(quits, (std::vector<bool>{true, false}));
    EXPECT_EQ(Read(Project("House")).find("\"Study\""), std::string::npos) << "not saved";
    UISaving::quitApplication = nullptr;
    EXPECT_FALSE(engine::Application::quitRequested()) << "the hook quits, not the browser";
}

TEST_F(UISavingTest, OkOnTheQuestionRefusesAnotherProjectsName) {
    MakeBrowser();
    Write(Project("Other"), RoomPlan("Other room"));
    const std::string other = Read(Project("Other"));
    OpenProject("House", RoomPlan("Hall"));
    Draw("Study");
    TypeName("Other");
    UISaving::loading = false;
    browser->OnRequestLoadFile("Other");
    Step();
    Press("save", true);
    EXPECT_EQ(Shown("SameName"), "Name already Exists: Please try with different name!");
    EXPECT_EQ(Read(Project("Other")), other);
    EXPECT_EQ(EntryNames(), (std::set<std::string>{"Hall", "Study"})) << "not opened";
    EXPECT_FALSE(UISaving::loading) << "the list works again";
}

// "Save" (the panel's save under a new name) refuses an empty, a taken or an unsafe name, with an
// alert and without writing; it saves over the project's own file.
TEST_F(UISavingTest, SaveRefusesNamesItMustNotUse) {
    MakeBrowser();
    Write(Project("Other"), RoomPlan("Other room"));
    OpenProject("House", RoomPlan("Hall"));
    Draw("Study");
    const struct {
        const char* name;
        const char* alert;
        const char* shown;
    } rows[] = {
        {"", "NoName", "No Name: Please enter a save file name first!"},
        {"Other", "SameName", "Name already Exists: Please try with different name!"},
        {"../Escape", "error", "cannot be used as a name"},
        {"a/b", "error", "cannot be used as a name"},
    };
    browser->Open(false);
    Step(30);
    const auto files = Files();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TypeName(row.name);
        browser->saveButton->Press();
        Step();
        EXPECT_NE(Shown(row.alert).find(row.shown), std::string::npos) << Shown(row.alert);
        EXPECT_EQ(Files(), files);
        EXPECT_EQ(EntryNames(), (std::set<std::string>{"Hall", "Study"}));
        AlertPopup::ClosePopup(row.alert);
        Step(40);
    }
    EXPECT_FALSE(fs::exists(dir.parent_path() / "Escape.json"));

    TypeName("House");
    browser->saveButton->Press();
    Step();
    EXPECT_NE(Read(Project("House")).find("\"Study\""), std::string::npos);
    EXPECT_EQ(browser->CurrentFileName(), "") << "then a new project";
    EXPECT_TRUE(EntryNames().empty());
}

// Saving over another project's file on the way out asks first.
TEST_F(UISavingTest, AutoSaveOverAnotherProjectAsksFirst) {
    MakeBrowser();
    Write(Project("Other"), RoomPlan("Other room"));
    const std::string other = Read(Project("Other"));
    OpenProject("House", RoomPlan("Hall"));
    TypeName("Other");
    EXPECT_FALSE(browser->AutoSave(nullptr));
    EXPECT_EQ(Shown("overwrite"),
              "Replace Other?: A project named \"Other\" already exists. Do you want to replace "
              "it?");
    EXPECT_EQ(Read(Project("Other")), other);
    Press("overwrite", true);
    EXPECT_NE(Read(Project("Other")).find("\"Hall\""), std::string::npos);
    EXPECT_TRUE(browser->AutoSave(nullptr)) << "now its own file";
}

TEST_F(UISavingTest, TwoQuickListClicksOpenOnlyTheFirstProject) {
    Write(Project("First"), RoomPlan("One"));
    Write(Project("Second"), RoomPlan("Two"));
    MakeBrowser();
    ASSERT_NE(Row("First"), nullptr);
    Row("First")->OnClickButton();
    Row("Second")->OnClickButton();
    Step();
    EXPECT_EQ(browser->CurrentFileName(), "First");
    EXPECT_TRUE(browser->isNotNew);
    EXPECT_TRUE(UISaving::loading);
}

// Right after a save the save still writes, but leaving asks nothing for 5 s.
TEST_F(UISavingTest, TheFiveSecondsAfterASave) {
    MakeBrowser();
    OpenProject("House", RoomPlan("Hall"));
    Step(10);
    ASSERT_TRUE(browser->AutoSave(nullptr));
    Draw("Study");
    EXPECT_TRUE(browser->AutoSave(nullptr));
    EXPECT_NE(Read(Project("House")).find("\"Study\""), std::string::npos);
    Draw("Attic");
    EXPECT_TRUE(browser->NoNeedToSave());
    Step(int(5.1f / 0.02f));
    EXPECT_FALSE(browser->NoNeedToSave());
}

TEST_F(UISavingTest, TheListFiltersAndShowsWhenItIsEmpty) {
    MakeBrowser();
    EXPECT_TRUE(browser->WhenNoProjectThere->activeSelf());
    EXPECT_FALSE(browser->WhenAtLestOneProject->activeSelf());
    for (const char* name : {"Kitchen", "kit2", "Bath"}) Write(Project(name), RoomPlan());
    browser->GetFileList("", Corvane::Events::GameEditorEvents::FileType::FloorMapFile);
    EXPECT_FALSE(browser->WhenNoProjectThere->activeSelf());
    EXPECT_TRUE(browser->WhenAtLestOneProject->activeSelf());
    browser->filterInputField->SetText("KIT");
    EXPECT_TRUE(Row("Kitchen")->gameObject()->activeSelf());
    EXPECT_TRUE(Row("kit2")->gameObject()->activeSelf());
    EXPECT_FALSE(Row("Bath")->gameObject()->activeSelf());
    // A rebuilt list keeps to the filter.
    Write(Project("Kitbag"), RoomPlan());
    Corvane::Events::GameEditorEvents::OnFileChanged.Invoke(
        "Kitbag", Corvane::Events::GameEditorEvents::FileType::FloorMapFile);
    EXPECT_FALSE(Row("Bath")->gameObject()->activeSelf());
    EXPECT_TRUE(Row("Kitbag")->gameObject()->activeSelf());
    browser->filterInputField->SetText("");
    EXPECT_TRUE(Row("Bath")->gameObject()->activeSelf());
}

TEST_F(UISavingTest, ScreenshotsOfTheFloorsMenuDoNotRefreshTheList) {
    using Events = Corvane::Events::GameEditorEvents;
    MakeBrowser();
    Write(Project("Late"), RoomPlan());
    Events::OnScreenShotSaved.Invoke("Floormap_x_persp.png", Events::MenuType::FloorsMenu);
    EXPECT_EQ(Row("Late"), nullptr);
    Events::OnScreenShotSaved.Invoke("Floormap_Late_persp.png", Events::MenuType::FloorMapMenu);
    EXPECT_NE(Row("Late"), nullptr);
}

// The "Saved" pill drops to -40 within the first second after a save and goes back in the
// second.
TEST_F(UISavingTest, TheSavedPillDropsInAfterASave) {
    MakeBrowser();
    OpenProject("House", RoomPlan("Hall"));
    auto* pill = browser->savingFeedbackRt.get();
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->anchoredPosition.y, 0.0f);
    ASSERT_TRUE(browser->AutoSave(nullptr));
    Step(int(0.9f / 0.02f));
    EXPECT_NEAR(pill->anchoredPosition.y, -40.0f, 0.5f);
    Step(int(1.0f / 0.02f));
    EXPECT_NEAR(pill->anchoredPosition.y, 0.0f, 0.5f);
}

// The whole road of a first save: the list lists the project before the serializer takes its
// pictures; a frame later the row shows the picture, and the project is kept.
TEST_F(UISavingTest, AFirstSavesRowShowsThePictureTakenAfterIt) {
    if (!engine::SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL ES 3 context";
    MakeBrowser();
    browser->SaveAndCreateNewLevel(false);
    Step();
    Draw("Hall");
    Step(5);
    TypeName("Test");
    ASSERT_TRUE(browser->AutoSave(nullptr));
    ASSERT_NE(Row("Test"), nullptr);
    EXPECT_TRUE(fs::exists(Picture("Floormap_Test_persp")));
    EXPECT_TRUE(fs::exists(Picture("Share_Test_persp")));
    Step(2);
    EXPECT_TRUE(fs::exists(Project("Test")));
    ASSERT_NE(Row("Test")->image2->texture, UISavingItem::PlaceholderPicture());
    EXPECT_EQ(Row("Test")->image2->texture->width(), 256);
}
