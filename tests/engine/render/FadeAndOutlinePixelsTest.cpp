#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "support/RenderPixels.h"

using namespace engine;
using support::RenderPixels;

namespace {

std::shared_ptr<Material> Fading(Color c) {
    auto m = std::make_shared<Material>("fading");
    m->color = c;
    m->renderMode = Material::RenderMode::Fade;
    return m;
}

}  // namespace

// A red fading sheet over a blue floor, seen from above: opaque at full alpha exactly as an
// opaque material, blended below it, gone at zero.
TEST_F(RenderPixels, FadingMaterialIsOpaqueAtFullAlphaBlendedBelowAndGoneAtZero) {
    Floor(4, Color::blue());
    auto sheet = Fading(Color(1, 0, 0, 1));
    Show("sheet", MeshDraft::Quad({-1, 0.5f, -1}, {2, 0, 0}, {0, 0, 2}), sheet);
    Camera* cam = Cam({0, 5, 0.01f}, {0, 0, 0});
    struct Row {
        const char* name;
        float alpha;
        Color centre;
    } rows[] = {
        {"fade_full", 1.0f, Color::red()},
        {"fade_half", 0.5f, Color(0.5f, 0, 0.5f)},
        {"fade_quarter", 0.25f, Color(0.25f, 0, 0.75f)},
        {"fade_none", 0.0f, Color::blue()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        sheet->color.a = r.alpha;
        auto shot = Shot(cam, r.name);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Near(shot->GetPixel(32, 32), r.centre));
        EXPECT_TRUE(Near(shot->GetPixel(12, 32), Color::blue()));
    }
    const int before = SceneRenderer::stats().drawCalls;
    sheet->color.a = 1.0f;
    cam->RenderToTexture(64, 64);
    EXPECT_EQ(SceneRenderer::stats().drawCalls, before + 1) << "a sheet at alpha 0 is not drawn";
}

// The fading box over a lit floor throws its shadow while mostly there, and none once mostly
// gone; its shadow at full alpha is the one an opaque box throws.
TEST_F(RenderPixels, FadingMaterialThrowsItsShadowOnlyWhileMostlyThere) {
    SceneRenderer::ambientLight = Color(0.3f, 0.3f, 0.3f);
    Floor(20, Color::white());
    auto box = Fading(Color::white());
    MeshRenderer* r = Show("box", MeshDraft::Cube(1).Move({0, 1.5f, 0}), box);
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    sun->transform()->SetRotation(Euler(60, 0, 0));
    sun->shadows = LightShadows::Hard;
    Camera* cam = Cam({0, 12, 0}, {0, 0, 0}, true);
    cam->orthographicSize = 4;
    const int shadowY = 32 + static_cast<int>(1.3f * 8), openY = 32 - static_cast<int>(2.5f * 8);

    auto opaque = Shot(cam, "fade_shadow_opaque_material");
    ASSERT_TRUE(opaque);
    r->SetSharedMaterial(Flat(Color::white()));
    const float opaqueShadow = Luma(cam->RenderToTexture(64, 64)->GetPixel(32, shadowY));
    EXPECT_NEAR(Luma(opaque->GetPixel(32, shadowY)), opaqueShadow, 0.01f);
    r->SetSharedMaterial(box);

    struct Row {
        float alpha;
        bool shadowed;
    } rows[] = {{1.0f, true}, {0.6f, true}, {0.4f, false}, {0.0f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.alpha);
        box->color.a = row.alpha;
        auto shot = cam->RenderToTexture(64, 64);
        const float open = Luma(shot->GetPixel(32, openY));
        const float below = Luma(shot->GetPixel(32, shadowY));
        if (row.shadowed)
            EXPECT_LT(below, open - 0.3f);
        else
            EXPECT_NEAR(below, open, 0.03f);
    }
}

// Two boxes side by side with outlines of one look get one ring around both, none on the seam
// between them; an outline of another colour keeps its own ring.
TEST_F(RenderPixels, OutlinesOfOneLookRingTheirPartsTogether) {
    const Color grey(0.2f, 0.2f, 0.2f), orange(1, 0.5f, 0), green(0, 1, 0);
    Floor(10, grey);
    MeshRenderer* left = Show("left", MeshDraft::Cube(1).Move({-0.5f, 0, 0}), Flat(grey));
    MeshRenderer* right = Show("right", MeshDraft::Cube(1).Move({0.5f, 0, 0}), Flat(grey));
    MeshRenderer* apart = Show("apart", MeshDraft::Cube(1).Move({0, 0, -2.5f}), Flat(grey));
    for (MeshRenderer* r : {left, right, apart}) {
        auto* o = r->gameObject()->AddComponent<Outline>();
        o->color = r == apart ? green : orange;
        o->width = 3;
    }
    Camera* cam = Cam({0, 10, 0}, {0, 0, 0}, true);
    cam->orthographicSize = 4;
    auto shot = Shot(cam, "outline_groups", 128, 128);
    ASSERT_TRUE(shot);
    // 16 pixels per metre, centre (64, 64): the pair spans x 48..80, y 56..72.
    EXPECT_TRUE(Near(shot->GetPixel(64, 64), grey));          // the seam
    EXPECT_TRUE(Near(shot->GetPixel(62, 64), grey));          // beside it, inside the pair
    EXPECT_TRUE(Near(shot->GetPixel(64, 74), orange, 0.1f));  // above the seam, outside
    EXPECT_TRUE(Near(shot->GetPixel(46, 64), orange, 0.1f));
    EXPECT_TRUE(Near(shot->GetPixel(64, 64 - 40 - 10), green, 0.1f));
}
