/*
 * Checks the project browser as a user meets it: whether its panel fits the screen, whether its
 * controls work when clicked and what it looks like when drawn. Show fills the data folder with
 * three projects and builds the browser at a given size. ClickLabel finds a control by its label
 * and sends mouse input to its centre, while the layout checks compare screen rectangles. The last
 * test draws the interface into an offscreen target and samples pixels at the places those
 * rectangles give.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/FloorsTemplates.h"
#include "app/Replay.h"
#include "app/SettingsTemplates.h"
#include "engine/render/gl/HeadlessContext.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/projects/ProjectsTestScene.h"

using namespace projectstest;
namespace ui = engine::ui;

namespace {

// A short name, one with a space and a long one; the long one puts the most strain on the room for
// text in a row and is the project left without a picture.
const char* const kProjects[] = {"Kitchen", "Town house", "Garden bungalow with terrace"};

class ProjectTemplatesTest : public ProjectsScene {
  protected:
    // The browser over three saved projects, two of them with pictures, on a screen of that size.
    void Show(int width, int height) {
        // The files are written before the browser is built, so they are there for it to list. One
        // picture has the floor map prefix and the other the building prefix, so rows must take
        // either. The brightness values 0.85 and 0.35 are looked for again in the drawn panel.
        for (const char* name : kProjects) Write(Project(name), RoomPlan());
        WritePicture("Floormap_Kitchen_persp", 0.85f);
        WritePicture("Building_Town house_persp", 0.35f);
        MakeBrowser(width, height);
        ppu =
            static_cast<float>(height) / browser->GetComponent<ui::RectTransform>()->rect().height;
    }
    // A click where the replay's `click "LABEL"` would press.
    static void ClickLabel(const std::string& label) {
        engine::GameObject* go = Tovrin::FindControlByLabel(label);
        ASSERT_NE(go, nullptr) << label;
        // The centre is tested before the click: whatever lies on top there must belong to the
        // control, such as the text on a button. Without this, a covered control would send the
        // click elsewhere and the failure would show up far from its cause.
        const engine::Vector2 at = go->GetComponent<ui::RectTransform>()->ScreenRect().center();
        ASSERT_TRUE(ui::EventSystem::RaycastTop(at)->transform()->IsChildOf(go->transform()))
            << label << " is covered";
        // Press and release are given a step apiece, so the event system sees the button go down
        // in one frame and up in the next.
        engine::Input::InjectMousePosition(at);
        engine::Input::InjectMouseButton(0, true);
        Step();
        engine::Input::InjectMouseButton(0, false);
        Step();
    }
    static ui::Rect ScreenRect(const engine::GameObject* go) {
        return go->GetComponent<ui::RectTransform>()->ScreenRect();
    }
    static bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
        // Half a pixel of slack, so that rounding in the layout does not count as sticking out.
        constexpr float e = 0.5f;
        return inner.x >= outer.x - e && inner.y >= outer.y - e &&
               inner.xMax() <= outer.xMax() + e && inner.yMax() <= outer.yMax() + e;
    }
    static bool Overlap(const ui::Rect& a, const ui::Rect& b) {
        // Rectangles that merely touch do not overlap: with a ending at 100 and b starting at 100,
        // the test 100 < 99.999 is false.
        return a.x < b.xMax() - 1e-3f && b.x < a.xMax() - 1e-3f && a.y < b.yMax() - 1e-3f &&
               b.y < a.yMax() - 1e-3f;
    }

    float ppu = 1.0f;
};

}  // namespace

// "Projects" opens the panel and "Close" closes it, as a replay finds them. Open, on a landscape
// and a portrait screen, the panel is on the screen, and every control of it and of each row is
// inside it, apart from its neighbours and a fingertip high. Closed, none of its controls can be
// found off screen.
TEST_F(ProjectTemplatesTest, ThePanelOpensAndFitsLandscapeAndPortraitScreens) {
    for (auto [width, height] : {std::pair{1280, 800}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The test framework sets the scene up once before the test body, so it is rebuilt by hand
        // for each size. The first round discards an unused scene, and the framework's own
        // TearDown removes the last one.
        TearDown();
        SetUp();
        Show(width, height);
        // The chips that share the corner.
        engine::Transform* canvas = browser->transform()->parent()->parent();
        // These two are needed at the end of the round, where their chips are compared with the
        // "Projects" chip.
        engine::Instantiate(Tovrin::BuildingSettingsTemplate(), canvas);
        engine::Instantiate(Tovrin::FloorsMenuTemplate(), canvas)->transform()->SetAsFirstSibling();
        Step(2);
        EXPECT_EQ(Tovrin::FindControlByLabel("New project"), nullptr) << "closed";
        ClickLabel("Projects");
        // Sixty steps give the panel time to arrive; its place is measured after that.
        Step(60);
        ASSERT_TRUE(browser->isOpen);
        const ui::Rect screen(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
        const ui::Rect panel = ScreenRect(browser->gameObject());
        EXPECT_NEAR(panel.x, 0.0f, 0.5f);
        EXPECT_TRUE(Inside(panel, screen));

        // An inner list holds controls that stand side by side, from left to right, so a control
        // is compared with the one before it and the first has nothing to be compared with.
        std::vector<std::vector<std::string>> lines{{"CloseProjectsButton"},
                                                    {"SaveName", "SaveButton", "NewProjectButton"},
                                                    {"FilterInput"}};
        for (const auto& line : lines)
            for (size_t i = 0; i < line.size(); ++i) {
                SCOPED_TRACE(line[i]);
                const ui::Rect r = ScreenRect(engine::GameObject::Find(line[i]));
                EXPECT_TRUE(Inside(r, panel));
                EXPECT_GE(r.height, 48.0f);
                if (i) {
                    EXPECT_FALSE(Overlap(r, ScreenRect(engine::GameObject::Find(line[i - 1]))));
                }
            }
        ASSERT_EQ(browser->items.size(), 3u);
        for (const char* project : kProjects) {
            SCOPED_TRACE(project);
            UISavingItem* row = Row(project);
            const ui::Rect rowRect = ScreenRect(row->gameObject());
            EXPECT_TRUE(Inside(rowRect, panel));
            // The width comes from the local rectangle and not from the screen one, so it can be
            // compared with the preferred size of the text on both screens without scaling.
            EXPECT_GE(row->nameText->GetComponent<ui::RectTransform>()->rect().width + 1e-3f,
                      row->nameText->preferredSize().x)
                << "room for the whole name";
            std::vector<ui::Rect> buttons;
            // The labels include the project, as in "Open Kitchen", so the same chip in different
            // rows can be told apart.
            for (const char* action : {"Open", "Rename", "Duplicate", "Share", "Delete"}) {
                engine::GameObject* go =
                    Tovrin::FindControlByLabel(action + std::string(" ") + project);
                ASSERT_NE(go, nullptr) << action;
                buttons.push_back(ScreenRect(go));
                EXPECT_TRUE(Inside(buttons.back(), rowRect)) << action;
                EXPECT_GE(buttons.back().height, 48.0f) << action;
                auto* label = go->GetComponentInChildren<ui::Text>();
                EXPECT_GE(label->GetComponent<ui::RectTransform>()->rect().width + 1e-3f,
                          label->preferredSize().x)
                    << action << ": room for the whole label";
            }
            for (size_t i = 1; i < buttons.size(); ++i)
                EXPECT_FALSE(Overlap(buttons[i - 1], buttons[i]));
        }
        const ui::Rect projects = ScreenRect(engine::GameObject::Find("ProjectsButton"));
        EXPECT_GE(projects.height, 48.0f);
        for (const char* other : {"SettingsButton", "FloorsButton"})
            EXPECT_FALSE(Overlap(projects, ScreenRect(engine::GameObject::Find(other)))) << other;

        // "Close" alone would be ambiguous beside the settings panel's.
        ClickLabel("CloseProjectsButton");
        Step(60);
        EXPECT_FALSE(browser->isOpen);
        // The open panel starts at x 0, so a closed one has to lie wholly to the left of it; half
        // a pixel is allowed for rounding.
        EXPECT_LE(ScreenRect(browser->gameObject()).xMax(), 0.5f) << "off the screen";
        EXPECT_EQ(Tovrin::FindControlByLabel("New project"), nullptr);
        EXPECT_EQ(Tovrin::FindControlByLabel("Open Kitchen"), nullptr);
        EXPECT_FALSE(browser->bgButton->gameObject()->activeSelf());
    }
}

// The row's chips do what they say when pressed as a user presses them.
TEST_F(ProjectTemplatesTest, TheRowsChipsAct) {
    Show(1280, 800);
    ClickLabel("Projects");
    Step(60);
    ClickLabel("Duplicate Kitchen");
    // The copy gets the first free number after the name, and its picture is copied along with the
    // project.
    EXPECT_TRUE(fs::exists(Project("Kitchen1")));
    EXPECT_TRUE(fs::exists(Picture("Floormap_Kitchen1_persp")));
    // The new row has to be in place before its chip can be clicked; the other waits in this test
    // serve the same end for rows and dialogs.
    Step(30);
    ClickLabel("Delete Kitchen1");
    Step(30);
    // Deleting asks first, and the file may go only after this. The rename below is confirmed by
    // an "OK" as well, so the question has to be gone before that label is used again.
    ClickLabel("OK");
    Step(30);
    EXPECT_FALSE(fs::exists(Project("Kitchen1")));
    ClickLabel("Rename Kitchen");
    // The text is set on the field directly instead of being typed; the "OK" that follows applies
    // it.
    Row("Kitchen")->nameInput->SetText("Galley");
    ClickLabel("OK");
    EXPECT_TRUE(fs::exists(Project("Galley")));
    Step(30);
    // The labels must follow the rename: this finds a chip only if the row has taken the new name.
    ClickLabel("Open Galley");
    Step(30);
    EXPECT_EQ(browser->CurrentFileName(), "Galley");
    EXPECT_FALSE(browser->isOpen) << "opening closes the panel";
}

// The open panel drawn as the window draws it, on both screens: the pictures of the rows, the
// placeholder of the row without one, and the dimmed plan beside a landscape panel. The pictures
// go to artefacts/ in the build folder to be looked at.
TEST_F(ProjectTemplatesTest, TheOpenPanelAsDrawn) {
    // A machine without a graphics context skips the test instead of failing it.
    if (!engine::gl::HeadlessContext::Ensure())
        GTEST_SKIP() << "no OpenGL ES 3 context: " << engine::gl::HeadlessContext::lastError();
    for (auto [width, height] : {std::pair{1280, 800}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TearDown();
        SetUp();
        Show(width, height);
        browser->Open(false);
        Step(60);
        // A context was available at the start, so not having one now is an error and no reason to
        // skip.
        ASSERT_TRUE(engine::gl::HeadlessContext::Ensure());
        engine::gl::RenderTarget target;
        ASSERT_TRUE(target.Renderbuffers(width, height, 0, false));
        target.Bind();
        glViewport(0, 0, width, height);
        // This colour plays the part of the plan behind the panel; its blue of 0.93 is what the
        // dimming is measured against below.
        glClearColor(0.79f, 0.86f, 0.93f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(ui::UiDrawer::initialized() || ui::UiDrawer::Init(1.0f));
        ui::UiDrawer::Draw(width, height);
        // The pixels must be read while the target is still bound, before it is released.
        auto picture = engine::gl::ReadFramebuffer(width, height);
        // The drawer is shut down before the target and the scene go, and the next size starts it
        // again.
        ui::UiDrawer::Shutdown();
        target.Release(true);
        // Checked after the release, because a failed ASSERT returns at once and would skip the
        // clean-up above.
        ASSERT_NE(picture, nullptr);
        // The path is relative, so the pictures land under the folder the test is run from.
        fs::create_directories("artefacts");
        const auto png = picture->EncodeToPNG();
        std::ofstream("artefacts/ProjectBrowser_" + std::to_string(width) + "x" +
                          std::to_string(height) + ".png",
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));

        // Screen points and the picture's rows both count from the bottom.
        auto pixel = [&](const engine::GameObject* go) {
            // Samples one pixel at the centre of the object, so the object must not be covered
            // there.
            const engine::Vector2 c = ScreenRect(go).center();
            return picture->GetPixel(static_cast<int>(c.x), static_cast<int>(c.y));
        };
        // The brightness written by Show must come back within 0.03, which also proves that the
        // two rows have not swapped their pictures.
        EXPECT_NEAR(pixel(Row("Kitchen")->image2->gameObject()).r, 0.85f, 0.03f);
        EXPECT_NEAR(pixel(Row("Town house")->image2->gameObject()).r, 0.35f, 0.03f);
        const engine::Color placeholder =
            pixel(Row("Garden bungalow with terrace")->image2->gameObject());
        EXPECT_LT(placeholder.r, 0.9f);
        EXPECT_GT(placeholder.b, placeholder.r) << "the house drawn in blue-grey";
        const engine::Color header = pixel(engine::GameObject::Find("Header"));
        // Pure white adds up to 3.0, so 2.9 leaves room for slight rounding but not for a tint.
        EXPECT_GT(header.r + header.g + header.b, 2.9f) << "the panel is white";
        // Checked in landscape alone, where the plan shows beside the panel. The point is x 1240,
        // y 400, near the right edge, and its blue must have fallen from 0.93 to below 0.73.
        if (width > height) {
            const engine::Color beside = picture->GetPixel(width - 40, height / 2);
            EXPECT_LT(beside.b, 0.93f - 0.2f) << "the plan beside the panel is dimmed";
        }
    }
}
