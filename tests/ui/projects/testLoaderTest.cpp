/*
 * Runs the loader component against a live browser, first with a plan that does not exist and then
 * with a built-in one.
 */
#include <gtest/gtest.h>

#include "ui/projects/ProjectsTestScene.h"
#include "ui/projects/testLoader.h"

namespace projectstest {
namespace {

TEST_F(ProjectsScene, TheDevelopersLoaderOpensItsPlanAsTestAndAMissingPlanChangesNothing) {
    MakeBrowser();
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<testLoader>();
    loader->test();
    EXPECT_EQ(browser->CurrentFileName(), "") << "there is no built-in Interior/neww";
    // This plan exists, yet the browser names it "test", not "Studio Flat".
    loader->ta = "EmbeddedFloorMaps/Studio Flat";
    loader->directLoad();
    EXPECT_EQ(browser->CurrentFileName(), "test");
    EXPECT_GT(floorMapMenu->Entries().size(), 0u);
}

}  // namespace
}  // namespace projectstest
