/*
 * Checks that the info popup made from its registered template can be found by its button's label
 * only while it is shown. The fixture starts from a reset application with an event system and a
 * canvas. The test registers the templates, puts the popup under the canvas, and steps one frame
 * after a change before it looks at the result.
 */
#include <gtest/gtest.h>

#include "app/EditorTemplates.h"
#include "app/Replay.h"
#include "editor/ControlPoint.h"
#include "editor/ControlPointInfoPopup.h"
#include "editor/ControlPointsController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

using Corvane::Designer::ControlPointInfoPopup;
using Corvane::Designer::ControlPointsController;
using engine::GameObject;

namespace {

class EditorTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Input::SetScreenSize(800, 600);
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvas = engine::ui::CreateUIObject("Canvas")->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override { engine::Application::Reset(); }
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(EditorTemplatesTest, TheInfoPopupsTrashIsFoundByItsLabelOnlyWhileShown) {
    Tovrin::RegisterEditorTemplates();
    const engine::Template* t = engine::Resources::LoadTemplate("Editor/ControlPointInfoPopup");
    ASSERT_TRUE(t);
    GameObject* go = engine::Instantiate(*t, canvas->transform());
    auto* popup = go->GetComponent<ControlPointInfoPopup>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->trashBtn);
    ASSERT_TRUE(popup->contentGo);
    engine::Application::Step(0.02f);
    EXPECT_EQ(Tovrin::FindControlByLabel("Delete"), nullptr) << "hidden at creation";

    // The cast gives the null its pointer type; the popup is shown here without a control point.
    popup->Show(static_cast<Corvane::Designer::ControlPoint*>(nullptr), true);
    engine::Application::Step(0.02f);
    EXPECT_EQ(Tovrin::FindControlByLabel("Delete"), popup->trashBtn->gameObject());

    engine::Destroy(go);
    engine::Application::Step(0.02f);
    // The flag is static and so outlives the popup object: it has to be down again once the popup
    // is gone.
    EXPECT_FALSE(ControlPointsController::showPointInfoPopup);
}

}  // namespace
