/*
 * Runs a tab group with two buttons for a few frames and checks which one is switched on, for
 * different states of a static hook that says whether the catalogue is wanted. Each case rebuilds
 * the scene, installs its own hook and looks at the buttons twice, before and after the choice is
 * due.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "ui/menus/ToggleGp.h"
#include "ui/menus/UIButton.h"
#include "ui/projects/ProjectPenalSelection.h"

namespace {

using engine::GameObject;
using Tovrin::UIButton;

class ProjectPenalSelectionTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Application::Reset(); }
    void TearDown() override {
        // The hook is static and its lambda refers to a local of the test's loop, so it must not
        // outlive the test.
        ProjectPenalSelection::takeIsCatalog = nullptr;
        engine::Application::Reset();
    }
};

TEST_F(ProjectPenalSelectionTest, AfterThreeFramesTheCatalogueTabOpensOnlyAfterASample) {
    struct Case {
        const char* name;
        bool hooked, fromSample, catalogue;
    };
    for (const Case& c :
         {Case{"unhooked", false, false, false}, Case{"from a project", true, false, false},
          Case{"from a sample", true, true, true}}) {
        engine::Application::Reset();
        bool flag = c.fromSample;
        ProjectPenalSelection::takeIsCatalog =
            c.hooked ? std::function<bool()>([&flag] { return std::exchange(flag, false); })
                     : nullptr;
        GameObject* tabs = GameObject::Create("Tabs");
        tabs->AddComponent<Tovrin::ToggleGp>();
        auto* projects =
            GameObject::Create("Projects", tabs->transform())->AddComponent<UIButton>();
        auto* catalog = GameObject::Create("Catalog", tabs->transform())->AddComponent<UIButton>();
        tabs->AddComponent<ProjectPenalSelection>([&](ProjectPenalSelection& s) {
            s.ProjectPenal = projects;
            s.CatalogPenal = catalog;
        });
        // After two frames both tabs must still be off; two frames later exactly the expected one
        // must be on.
        engine::Application::StepFrames(2, 0.02f);
        EXPECT_FALSE(projects->currentStatus || catalog->currentStatus) << c.name;
        engine::Application::StepFrames(2, 0.02f);
        EXPECT_EQ(catalog->currentStatus, c.catalogue) << c.name;
        EXPECT_EQ(projects->currentStatus, !c.catalogue) << c.name;
        EXPECT_FALSE(flag) << c.name << ": the flag is cleared once read";
    }
}

}  // namespace
