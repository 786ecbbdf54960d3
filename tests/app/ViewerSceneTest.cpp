/*
 * Builds the viewer's scene without a building and checks that its bar fits several screen sizes
 * and that keys and wheel drive the camera. Open replaces the whole scene and keeps its camera;
 * the tests then inject input, step frames and read the camera's state or the rects and texts of
 * objects found by name. Screen rects have their origin at the bottom left, with y growing
 * upwards, which the checks on the bar depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ViewerScene.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The viewer without a building (its interface and camera are the same with one).
class ViewerSceneTest : public ::testing::Test {
  protected:
    // The reset destroys the scene before it, so a camera pointer from an earlier call is no
    // longer valid.
    void Open(int width, int height) {
        Application::Reset();
        Input::SetScreenSize(width, height);
        camera = Tovrin::BuildViewerScene(nullptr, "Family House").camera;
        Application::StepFrames(2, kDt);
    }
    void TearDown() override { Application::Reset(); }

    // A missing object is recorded as a failure and gives an empty rect, so the test goes on to
    // its other parts. ASSERT cannot be used here, as it needs a function that returns void.
    static ui::Rect ScreenRect(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<ui::RectTransform>()->ScreenRect() : ui::Rect();
    }
    // Down and up get a frame each; without the release, a second Press of the same key would not
    // be a new one.
    static void Press(KeyCode key) {
        Input::InjectKey(key, true);
        Application::Step(kDt);
        Input::InjectKey(key, false);
        Application::Step(kDt);
    }

    TouchCameraController* camera = nullptr;
};

// No slack here, unlike the width check on the texts: a part may touch the screen's edge but not
// pass it.
bool Inside(const ui::Rect& r, float width, float height) {
    return r.x >= 0.0f && r.y >= 0.0f && r.xMax() <= width && r.yMax() <= height;
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

// Landscape keeps one row; a portrait phone gets the buttons under the title. Either way every
// part is on the screen, no two overlap, and each text has room for all of its words.
TEST_F(ViewerSceneTest, TheBarFitsLandscapeAndPortraitScreens) {
    struct Row {
        int width, height;
        bool oneRow;
    };
    for (const Row row : {Row{1280, 800, true}, Row{720, 1280, false}, Row{1080, 2340, false}}) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        Open(row.width, row.height);
        const float w = static_cast<float>(row.width), h = static_cast<float>(row.height);
        const std::vector<std::string> parts{"Title",        "Subtitle",          "TopViewButton",
                                             "3DViewButton", "ResetCameraButton", "GestureHint"};
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(Inside(ScreenRect(parts[i]), w, h)) << parts[i];
            // Starting at i + 1 takes each pair once and never compares a part with itself: six
            // parts make 15 pairs.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(ScreenRect(parts[i]), ScreenRect(parts[j])))
                    << parts[i] << " / " << parts[j];
        }
        // Goes through the texts of the whole scene, not only the parts named above.
        for (ui::Text* t : FindObjectsOfType<ui::Text>()) {
            auto* rt = t->GetComponent<ui::RectTransform>();
            EXPECT_GE(rt->rect().width + 1e-3f, t->preferredSize().x) << t->text;
            EXPECT_TRUE(Inside(rt->ScreenRect(), w, h)) << t->text;
        }
        const ui::Rect title = ScreenRect("Title"), reset = ScreenRect("ResetCameraButton");
        // As y grows upwards, title.y is the title's lower edge. A button whose top is above it
        // stands beside the title; one whose top is at or below it stands under the title.
        EXPECT_EQ(reset.yMax() > title.y, row.oneRow) << "buttons beside the title, or under it";
        EXPECT_TRUE(Inside(ScreenRect("TopBar"), w, h));
        EXPECT_NEAR(ScreenRect("TopBar").yMax(), h, 1e-3f) << "the bar stays at the top";
    }
}

// Space switches the view and F brings the camera back, whether or not the pointer rests on the
// bar; the hints name the wheel as well as the pinch.
TEST_F(ViewerSceneTest, KeysWorkWithThePointerAnywhere) {
    // The first point is the middle of the screen; the second is 30 pixels below the top edge, on
    // the bar.
    for (Vector2 pointer : {Vector2(640.0f, 400.0f), Vector2(60.0f, 770.0f)}) {
        SCOPED_TRACE(pointer.y);
        Open(1280, 800);
        const float home = camera->targetDistance();
        // The wheel is turned over the middle of the screen in both passes, and only then does the
        // pointer move, so the bar plays no part in the zoom.
        Input::InjectMousePosition({640.0f, 400.0f});
        Input::InjectScroll({0.0f, 3.0f});
        Application::Step(kDt);
        // The zoom has to be clear, more than a tenth of the distance, or F would have nothing to
        // undo below.
        ASSERT_LT(camera->targetDistance(), home * 0.9f) << "the wheel zooms";
        Input::InjectMousePosition(pointer);
        Application::Step(kDt);

        Press(KeyCode::F);
        EXPECT_NEAR(camera->targetDistance(), home, 1e-3f);
        Press(KeyCode::Space);
        EXPECT_TRUE(camera->isTopView());
        Press(KeyCode::Space);
        EXPECT_FALSE(camera->isTopView());
    }
    // Runs on the scene the last pass above left open. The hint is read in both views, after a
    // frame in which it can follow the change.
    for (bool top : {false, true}) {
        camera->SetTopView(top);
        Application::Step(kDt);
        const std::string hint =
            GameObject::Find("GestureHint")->GetComponentInChildren<ui::Text>()->text;
        EXPECT_NE(hint.find("pinch"), std::string::npos) << hint;
        EXPECT_NE(hint.find("wheel"), std::string::npos) << hint;
    }
}
