/*
 * Presses each scene button once and checks two things: whether a listener added earlier survives,
 * and where the browser is told to go. The probe stands in for the browser and only notes the
 * scene names, so no scene is changed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/projects/BuildingDesignerButton.h"
#include "ui/projects/FloorMapButton.h"
#include "ui/projects/InteriorDesignerButton.h"
#include "ui/projects/UISaving.h"

namespace {

using engine::GameObject;

// Records where the browser was asked to go instead of going there.
class BrowserProbe : public Corvane::Designer::UI::UISaving {
  public:
    std::vector<std::string> exits;
    void SaveAndExitToScene(const std::string& sceneName) override { exits.push_back(sceneName); }
};

class SceneButtonsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        // The probe exists before the buttons are made, so there is a browser in the scene for
        // them to find.
        browser = GameObject::Create("Browser")->AddComponent<BrowserProbe>();
    }
    void TearDown() override { engine::Application::Reset(); }

    // Presses the button of a new T and tells how often a listener set before it started ran.
    template <class T>
    int EarlierListenerRuns(const std::string& name) {
        GameObject* go = engine::ui::CreateUIObject(name);
        auto* button = go->AddComponent<engine::ui::Button>();
        // The listener stays on the button after this function returns, so it shares ownership of
        // the counter.
        auto earlier = std::make_shared<int>(0);
        button->onClick.Add([earlier] { ++*earlier; }, go);
        go->AddComponent<T>();
        // The component needs a frame to start; pressing before that would not show what its start
        // does to the listeners.
        engine::Application::StepFrames(1, 0.02f);
        button->Press();
        return *earlier;
    }

    BrowserProbe* browser = nullptr;
};

TEST_F(SceneButtonsTest, SceneButtonsLeaveThroughTheBrowserForTheirSceneAndTheDesignerDoesNothing) {
    EXPECT_EQ(EarlierListenerRuns<FloorMapButton>("Plan"), 0) << "its own listener replaces all";
    EXPECT_EQ(EarlierListenerRuns<InteriorDesignerButton>("Interior"), 0);
    EXPECT_EQ(EarlierListenerRuns<BuildingDesignerButton>("Designer"), 1);
    // Three presses but two entries: the designer button adds none.
    EXPECT_EQ(browser->exits, (std::vector<std::string>{"FloorMapEditor", "InteriorDesigner"}));
}

}  // namespace
