/*
 * Checks how a wall material's alpha follows the distance between its fader and the camera. The
 * first test feeds the alpha formula plain numbers; the fixture tests place a camera and faders
 * that share one material, step a frame and read the alpha back. They also cover what is left
 * behind when a fader is disabled or destroyed, and what happens without a material or a camera.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "view/MaterialAlphaFade.h"
#include "view/ViewManager.h"

using namespace engine;

namespace {

// Alpha is the distance past fadeDistance divided by fadeSpeed, held between 0 and 1. At 57.5 with
// 55 and 5 that is 2.5 / 5 = 0.5; at 12 with 10 and 4 it is 2 / 4 = 0.5.
TEST(MaterialAlphaFadeAlpha, RisesFromNothingToOpaqueOverTheFadeRun) {
    struct Row {
        float distance, fadeDistance, fadeSpeed, alpha;
    } rows[] = {
        {0, 55, 5, 0},
        {54.9f, 55, 5, 0},
        {55, 55, 5, 0},
        {56, 55, 5, 0.2f},
        {57.5f, 55, 5, 0.5f},
        {60, 55, 5, 1},
        {300, 55, 5, 1},
        // No run: a hard switch at the fade distance.
        {54, 55, 0, 0},
        {55, 55, 0, 1},
        {12, 10, 4, 0.5f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.distance << " / " << r.fadeDistance << " + " << r.fadeSpeed);
        EXPECT_NEAR(MaterialAlphaFade::AlphaAt(r.distance, r.fadeDistance, r.fadeSpeed), r.alpha,
                    1e-5f);
    }
}

class MaterialAlphaFadeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        cam = camGo->AddComponent<Camera>();
        walls = std::make_shared<Material>("walls");
        walls->color = Color(0.7f, 0.6f, 0.5f, 1.0f);
    }
    void TearDown() override { Application::Reset(); }
    MaterialAlphaFade* FadeAt(Vector3 position) {
        GameObject* go = GameObject::Create("ExteriorWall");
        go->transform()->SetPosition(position);
        auto* f = go->AddComponent<MaterialAlphaFade>();
        f->material = walls;
        return f;
    }

    Camera* cam = nullptr;
    std::shared_ptr<Material> walls;
};

TEST_F(MaterialAlphaFadeTest, FollowsTheCameraAndIsOpaqueAgainWhenSwitchedOff) {
    MaterialAlphaFade* fade = FadeAt({10, 0, 0});
    // The offset is (0, 34.5, 46), a 3-4-5 triangle scaled by 11.5, so the length is 57.5 and
    // alpha is 0.5.
    cam->transform()->SetPosition({10, 34.5f, 46});  // 57.5 away
    Application::Step(0.016f);
    // The test never hands the fader a camera; it has to find the main one itself.
    EXPECT_EQ(fade->cameraTransform.get(), cam->transform());
    EXPECT_NEAR(walls->color.a, 0.5f, 1e-5f);
    EXPECT_TRUE(walls->transparent());
    EXPECT_EQ(Color(walls->color.r, walls->color.g, walls->color.b), Color(0.7f, 0.6f, 0.5f));

    cam->transform()->SetPosition({10, 0, 20});
    Application::Step(0.016f);
    EXPECT_FLOAT_EQ(walls->color.a, 0.0f);
    EXPECT_TRUE(walls->invisible());

    // Disabling restores full alpha at once, before any frame runs, and the next frame must not
    // fade the wall again.
    fade->SetEnabled(false);
    EXPECT_FLOAT_EQ(walls->color.a, 1.0f);
    EXPECT_FALSE(walls->transparent());
    Application::Step(0.016f);
    EXPECT_FLOAT_EQ(walls->color.a, 1.0f);

    fade->SetEnabled(true);
    Application::Step(0.016f);
    EXPECT_FLOAT_EQ(walls->color.a, 0.0f);
    // Destroy takes effect during the following step, so the alpha is read only after it.
    Destroy(fade->gameObject());
    Application::Step(0.016f);
    EXPECT_FLOAT_EQ(walls->color.a, 1.0f);
}

TEST_F(MaterialAlphaFadeTest, SharedMaterialTakesTheAlphaOfOneOfItsFaders) {
    FadeAt({0, 0, 0});
    FadeAt({0, 0, 100});
    cam->transform()->SetPosition({0, 0, 40});  // 40 and 60 away
    Application::Step(0.016f);
    // 40 gives alpha 0 and 60 gives 1. Either fader may write last, so both ends are accepted but
    // no blend of them.
    EXPECT_TRUE(walls->color.a == 0.0f || walls->color.a == 1.0f) << walls->color.a;
}

TEST_F(MaterialAlphaFadeTest, AGoneFaderLeavesTheViewManagersList) {
    auto* views = GameObject::Create("ViewManager")->AddComponent<Corvane::Designer::ViewManager>();
    MaterialAlphaFade* kept = FadeAt({0, 0, 0});
    MaterialAlphaFade* gone = FadeAt({0, 0, 10});
    views->materialAlphaFades = {kept, gone};
    Application::Step(0.016f);
    Destroy(gone);
    Application::Step(0.016f);
    ASSERT_EQ(views->materialAlphaFades.size(), 1u);
    EXPECT_EQ(views->materialAlphaFades[0].get(), kept);
}

TEST_F(MaterialAlphaFadeTest, WithoutAMaterialOrACameraNothingHappens) {
    MaterialAlphaFade* bare = FadeAt({0, 0, 0});
    bare->material = nullptr;
    Application::Step(0.016f);
    // The camera goes before the second fader is made. With it still at the origin the distance
    // would be 0 and alpha 0, so an alpha of 1 shows that the material was left alone.
    DestroyImmediate(cam->gameObject());
    MaterialAlphaFade* fade = FadeAt({0, 0, 0});
    Application::Step(0.016f);
    EXPECT_FALSE(fade->cameraTransform);
    EXPECT_FLOAT_EQ(walls->color.a, 1.0f);
}

}  // namespace
