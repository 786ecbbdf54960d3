/*
 * Renders small scenes off screen and reads single pixels back, with the scene helpers of the
 * RenderPixels fixture. A pixel is compared either with a colour worked out by hand or with
 * another render of the same scene, and SceneRenderer::stats() shows how much work a render took.
 * The counts of uploads, shadow maps and occlusion pictures keep growing, so they are compared
 * with a value read earlier, while occludedDraws and triangles are those of the latest render.
 * Pixel row 0 is the bottom of the picture, and an orthographicSize is half the height seen, in
 * metres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/HeadlessContext.h"
#include "support/RenderPixels.h"

using namespace engine;

using support::RenderPixels;

// Black is what a pixel shows where nothing is drawn, so it stands for a floor whose back face was
// left out.
TEST_F(RenderPixels, FloorFacingUpIsSeenFromAboveOnly) {
    MeshRenderer* floor = Floor(4, Color(0.9f, 0.2f, 0.1f));
    struct Case {
        const char* name;
        Vector3 eye;
        bool mirrored;
        Color centre;
    } cases[] = {
        {"floor_from_above", {0, 5, 0.01f}, false, Color(0.9f, 0.2f, 0.1f)},
        {"floor_from_below", {0, -5, 0.01f}, false, Color(0, 0, 0)},
        {"mirrored_floor_from_above", {0, 5, 0.01f}, true, Color(0.9f, 0.2f, 0.1f)},
        {"mirrored_floor_from_below", {0, -5, 0.01f}, true, Color(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scale of -1 on one axis turns the winding of each triangle round. Unless the renderer
        // allows for that, the mirrored floor would be seen from below and not from above.
        floor->transform()->localScale = c.mirrored ? Vector3(-1, 1, 1) : Vector3(1);
        Camera* cam = Cam(c.eye, {0, 0, 0});
        auto tex = Shot(cam, c.name);
        ASSERT_TRUE(tex);
        EXPECT_TRUE(Near(tex->GetPixel(32, 32), c.centre));
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(RenderPixels, TexturedMaterialShowsItsTextureWithTiling) {
    // Left half red, right half blue; tiled twice across the floor.
    auto tex = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, x < 4 ? Color::red() : Color::blue());
    auto m = Flat(Color::white());
    m->SetMainTexture(tex);
    m->SetMainTextureScale({2, 1});
    Show("floor", MeshDraft::Quad({-2, 0, -2}, {4, 0, 0}, {0, 0, 4}), m);
    Camera* cam = Cam({0, 10, 0}, {0, 0, 0}, true);
    // 4 m fill 64 pixels, so each of the two tiles is 32 pixels wide and each colour band 16. The
    // columns read below, 8, 24, 40 and 56, are the middles of the bands, away from the filtered
    // edges.
    cam->orthographicSize = 2;
    auto shot = Shot(cam, "textured", 64, 64);
    ASSERT_TRUE(shot);
    // Quarters across x: red, blue, red, blue.
    EXPECT_TRUE(Near(shot->GetPixel(8, 32), Color::red(), 0.1f));
    EXPECT_TRUE(Near(shot->GetPixel(24, 32), Color::blue(), 0.1f));
    EXPECT_TRUE(Near(shot->GetPixel(40, 32), Color::red(), 0.1f));
    EXPECT_TRUE(Near(shot->GetPixel(56, 32), Color::blue(), 0.1f));
}

TEST_F(RenderPixels, MinifiedTexturesShowTheMeanOfTheirPixels) {
    // One-pixel red and blue stripes, shrunk about 64 times: the smaller levels must hold the
    // mean, whether made by us (power-of-two sides, one of them thin) or by the GPU.
    for (const auto& [w, h] : {std::pair{64, 4}, std::pair{6, 6}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The second size puts its own floor in the same place, so the scene of the first must be
        // gone.
        Application::Reset();
        auto tex = std::make_shared<Texture2D>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) tex->SetPixel(x, y, x % 2 ? Color::red() : Color::blue());
        auto m = Flat(Color::white());
        m->SetMainTexture(tex);
        // Puts 64 texels across the floor for either width: one tile of 64, or about 10.7 tiles of
        // 6. In a picture 16 pixels wide each pixel then spans four stripes, two red and two blue,
        // whose mean is (0.5, 0, 0.5).
        m->SetMainTextureScale({64.0f / static_cast<float>(w), 1});
        Show("floor", MeshDraft::Quad({-2, 0, -2}, {4, 0, 0}, {0, 0, 4}), m);
        Camera* cam = Cam({0, 10, 0}, {0, 0, 0}, true);
        cam->orthographicSize = 2;
        auto shot = cam->RenderToTexture(16, 16);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Near(shot->GetPixel(8, 8), Color(0.5f, 0, 0.5f), 0.06f));
    }
}

TEST_F(RenderPixels, FogFadesFarSurfacesTowardsTheFogColour) {
    Floor(400, Color(0.1f, 0.6f, 0.1f));
    Camera* cam = Cam({0, 2, 0}, {0, 1.2f, 30});
    RenderSettings::fogColor = Color(0.8f, 0.8f, 0.9f);
    RenderSettings::fogDensity = 0.05f;
    // The two shots differ in this flag alone, so a difference between them comes from the fog.
    RenderSettings::fog = false;
    auto clear = Shot(cam, "fog_off");
    RenderSettings::fog = true;
    auto foggy = Shot(cam, "fog_on");
    ASSERT_TRUE(clear && foggy);
    // A ground pixel far ahead (just under the horizon) and one at the bottom, near the camera.
    const Color farClear = clear->GetPixel(32, 30), farFog = foggy->GetPixel(32, 30);
    EXPECT_TRUE(Near(farClear, Color(0.1f, 0.6f, 0.1f)));
    // Blue is the channel where floor and fog lie furthest apart, 0.1 against 0.9. A rise of 0.3
    // means the pixel has gone at least three eighths of the way to the fog colour.
    EXPECT_GT(farFog.b, farClear.b + 0.3f) << "far pixel not fogged";
    // Close to the camera there is some fog too, but little, hence the wider tolerance.
    EXPECT_TRUE(Near(foggy->GetPixel(32, 0), clear->GetPixel(32, 0), 0.15f));
}

TEST_F(RenderPixels, BoxShadowDarkensTheGroundBelowIt) {
    // Low ambient light leaves room for the shadow: where the sun is blocked, the white floor
    // keeps little more than this 0.3.
    SceneRenderer::ambientLight = Color(0.3f, 0.3f, 0.3f);
    Floor(20, Color::white());
    Show("box", MeshDraft::Cube(1).Move({0, 1.5f, 0}), Flat(Color::white()));
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    // Down and towards +z: the box at height 1.5 throws its shadow about 0.87 m towards +z
    // (screen up in the top view), clear of the box's own outline (0.5 m).
    sun->transform()->SetRotation(Euler(60, 0, 0));
    Camera* cam = Cam({0, 12, 0}, {0, 0, 0}, true);
    cam->orthographicSize = 4;
    // 8 m over 64 pixels is 8 pixels per metre, so shadowY is 32 + 10 = 42 and openY is 32 - 20 =
    // 12. The cube's top edge, 2 m up, throws its shadow as far as 0.5 + 2 / tan 60, about 1.65 m,
    // so a point 1.3 m out is in shadow and still clear of the box.
    const int shadowY = 32 + static_cast<int>(1.3f * 8), openY = 32 - static_cast<int>(2.5f * 8);
    for (LightShadows mode : {LightShadows::Hard, LightShadows::Soft}) {
        SCOPED_TRACE(mode == LightShadows::Hard ? "hard" : "soft");
        sun->shadows = mode;
        // Set anew for each mode, because the end of the previous pass leaves it at zero.
        sun->shadowStrength = 1.0f;
        auto shot = Shot(cam, mode == LightShadows::Hard ? "shadow_hard" : "shadow_soft");
        ASSERT_TRUE(shot);
        const Color open = shot->GetPixel(32, openY);
        EXPECT_LT(Luma(shot->GetPixel(32, shadowY)), Luma(open) - 0.3f);
        // With no strength the same spot must look like open floor, which shows that the darkness
        // above was the shadow and nothing else.
        sun->shadowStrength = 0.0f;
        EXPECT_TRUE(Near(cam->RenderToTexture(64, 64)->GetPixel(32, shadowY), open, 0.03f));
    }
}

TEST_F(RenderPixels, TopViewShowsWorldXRightAndZUp) {
    Floor(10, Color(0.2f, 0.2f, 0.2f));
    // A quad is given by a corner and two edges, so this one is centred on x = 2.5, z = 0. The 0.1
    // m of height keeps it clear of the floor's plane.
    Show("east", MeshDraft::Quad({2, 0.1f, -0.5f}, {1, 0, 0}, {0, 0, 1}), Flat(Color::red()));
    Show("north", MeshDraft::Quad({-0.5f, 0.1f, 2}, {1, 0, 0}, {0, 0, 1}), Flat(Color::blue()));
    Camera* cam = Cam({0, 10, 0}, {0, 0, 0}, true);
    cam->orthographicSize = 4;
    auto shot = Shot(cam, "top_view_axes");
    ASSERT_TRUE(shot);
    // 8 pixels per metre, centre at (32, 32): +x 2.5 m is 20 pixels right, +z 2.5 m 20 up.
    EXPECT_TRUE(Near(shot->GetPixel(52, 32), Color::red()));
    EXPECT_TRUE(Near(shot->GetPixel(32, 52), Color::blue()));
    // The opposite sides must still be plain floor; a mirrored axis would put a coloured quad
    // there.
    EXPECT_TRUE(Near(shot->GetPixel(12, 32), Color(0.2f, 0.2f, 0.2f)));
    EXPECT_TRUE(Near(shot->GetPixel(32, 12), Color(0.2f, 0.2f, 0.2f)));
}

TEST_F(RenderPixels, TransparentQuadBlendsOverWhatIsBehind) {
    Floor(4, Color::blue());
    Floor(2, Color(1, 0, 0, 0.5f), 0.5f);
    Camera* cam = Cam({0, 5, 0.01f}, {0, 0, 0});
    auto shot = Shot(cam, "transparent");
    ASSERT_TRUE(shot);
    // Half of red over half of blue. The pixel after it lies beside the smaller quad, where blue
    // is seen alone.
    EXPECT_TRUE(Near(shot->GetPixel(32, 32), Color(0.5f, 0, 0.5f)));
    EXPECT_TRUE(Near(shot->GetPixel(12, 32), Color::blue()));
}

TEST_F(RenderPixels, MeshIsUploadedOnceUntilItChanges) {
    MeshRenderer* floor = Floor(4, Color::white());
    Camera* cam = Cam({0, 5, 0.01f}, {0, 0, 0});
    // Read before the first render, so the one upload expected after three renders is the floor's
    // first.
    const long long before = SceneRenderer::stats().meshUploads;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(cam->RenderToTexture(16, 16));
    EXPECT_EQ(SceneRenderer::stats().meshUploads, before + 1);

    auto mesh = floor->GetComponent<MeshFilter>()->sharedMesh;
    for (auto& v : mesh->vertices) v.y += 0.1f;
    // The vertices are a plain vector edited in place, which tells nobody of the edit; this call
    // does. The second render after it must not upload again.
    mesh->MarkChanged();
    cam->RenderToTexture(16, 16);
    cam->RenderToTexture(16, 16);
    EXPECT_EQ(SceneRenderer::stats().meshUploads, before + 2);

    // Another mesh object needs its own upload, with no MarkChanged from here.
    floor->GetComponent<MeshFilter>()->SetMesh(engine::ToMesh(MeshDraft::Cube(1)));
    cam->RenderToTexture(16, 16);
    EXPECT_EQ(SceneRenderer::stats().meshUploads, before + 3);
}

TEST_F(RenderPixels, HiddenRenderersAndMaskedLayersAreNotDrawn) {
    MeshRenderer* floor = Floor(4, Color::white());
    Camera* cam = Cam({0, 5, 0.01f}, {0, 0, 0});
    struct Case {
        const char* name;
        std::function<void()> hide;
    } cases[] = {
        {"renderer disabled", [&] { floor->SetEnabled(false); }},
        {"object inactive", [&] { floor->gameObject()->SetActive(false); }},
        {"layer masked",
         [&] {
             floor->gameObject()->layer = 9;
             // Clears bit 9 and leaves the other layers visible. The floor's layer has to change
             // as well, or the mask would not concern it.
             cam->cullingMask = ~(1 << 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        auto shot = cam->RenderToTexture(16, 16);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Near(shot->GetPixel(8, 8), Color(0, 0, 0)));
        // Undoes all three ways of hiding, whichever was used, so the next case starts from a
        // visible floor. The white pixel checked afterwards proves that the black one came from
        // hiding.
        floor->SetEnabled(true);
        floor->gameObject()->SetActive(true);
        floor->gameObject()->layer = 0;
        cam->cullingMask = ~0;
        EXPECT_TRUE(Near(cam->RenderToTexture(16, 16)->GetPixel(8, 8), Color::white()));
    }
}

TEST_F(RenderPixels, LinesLabelsAndOutlinesAreDrawn) {
    Floor(10, Color(0.2f, 0.2f, 0.2f));
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->positions = {{-3, 0, -2}, {3, 0, -2}};
    line->SetWidth(0.5f, 0.5f);
    line->SetColors(Color::green(), Color::green());
    line->alignment = LineAlignment::Up;

    auto* labelGo = GameObject::Create("label");
    // The small lift keeps the text out of the floor's plane, and the turn about x lays it flat to
    // be read from above.
    labelGo->transform()->SetPosition({0, 0.01f, 2});
    labelGo->transform()->SetRotation(Euler(90, 0, 0));
    auto* label = labelGo->AddComponent<TextLabel>();
    label->text = "3.50m";
    label->fontSize = 1.2f;
    label->color = Color::white();

    // The box has the floor's colour, so any other colour at its edge must come from the outline.
    MeshRenderer* box = Show("box", MeshDraft::Cube(1), Flat(Color(0.2f, 0.2f, 0.2f)));
    auto* outline = box->gameObject()->AddComponent<Outline>();
    outline->color = Color(1, 0.5f, 0);
    outline->width = 3;

    Camera* cam = Cam({0, 10, 0}, {0, 0, 0}, true);
    cam->orthographicSize = 4;
    auto shot = Shot(cam, "lines_labels_outline", 128, 128);
    ASSERT_TRUE(shot);
    // 16 pixels per metre, centre (64, 64).
    EXPECT_TRUE(Near(shot->GetPixel(64, 64 - 32), Color::green()));
    // Counts bright pixels in a window around the label: rows 84 to 107 are z from 1.25 to 2.75 m,
    // and columns 24 to 103 are 2.5 m to either side. The floor, at 0.2, is too dark to count, and
    // a total is used because the exact glyph pixels are of no interest.
    int bright = 0;
    for (int y = 64 + 20; y < 64 + 44; ++y)
        for (int x = 24; x < 104; ++x) bright += Luma(shot->GetPixel(x, y)) > 0.8f;
    EXPECT_GT(bright, 60) << "label text missing";
    // The box ends 0.5 m, or 8 pixels, from the centre, so the ninth pixel is the first clear of
    // it and within the outline's width of 3.
    EXPECT_TRUE(Near(shot->GetPixel(64 + 9, 64), Color(1, 0.5f, 0), 0.1f));  // just outside
    EXPECT_TRUE(Near(shot->GetPixel(64, 64), Color(0.2f, 0.2f, 0.2f)));      // inside: untouched
    outline->SetEnabled(false);
    EXPECT_TRUE(
        Near(cam->RenderToTexture(128, 128)->GetPixel(64 + 9, 64), Color(0.2f, 0.2f, 0.2f)));
}

TEST_F(RenderPixels, SettledMeshesAreMergedWithoutChangingThePicture) {
    // A row of small boxes on a floor under a sun: once still they are drawn in one batch.
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    sun->transform()->SetRotation(Euler(60, 30, 0));
    SceneRenderer::ambientLight = Color(0.4f, 0.4f, 0.4f);
    Floor(12, Color(0.9f, 0.9f, 0.9f));
    auto boxMaterial = Flat(Color(0.3f, 0.5f, 0.9f));
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 6; ++i) {
        boxes.push_back(Show("box", MeshDraft::Cube(1), boxMaterial));
        // Spreads the six boxes from x = -4 to x = 4 and turns them by 0 to 75 degrees, so a merge
        // that lost a box's own position or rotation would change the picture.
        boxes.back()->transform()->SetPosition({-4.0f + 1.6f * i, 0.5f, 0.0f});
        boxes.back()->transform()->SetEulerAngles({0, 15.0f * i, 0});
    }
    // One mirrored box: its faces must still face out after merging.
    boxes[5]->transform()->localScale = {-1, 1, 1};
    Camera* cam = Cam({0, 8, -9}, {0, 0, 0});
    auto first = Shot(cam, "batch_before", 96, 96);
    // Read straight after the first render, before the boxes have been still long enough to be
    // merged.
    const int drawsBefore = SceneRenderer::stats().drawCalls;
    std::shared_ptr<Texture2D> settled;
    // Repeated renders of an unchanged scene let the renderer find that the boxes are at rest.
    for (int i = 0; i < 12; ++i) settled = cam->RenderToTexture(96, 96);
    Shot(cam, "batch_after", 96, 96);
    EXPECT_LT(SceneRenderer::stats().drawCalls, drawsBefore);
    // Merged vertices may round a little differently, so a few edge pixels out of the 9216 are let
    // off; a missing or inside-out box would change far more.
    int differing = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            differing += !Near(first->GetPixel(x, y), settled->GetPixel(x, y), 0.02f);
    EXPECT_LE(differing, 10) << "merged boxes look different";

    // Moving one box shows at once, even though it was part of a batch.
    boxes[0]->transform()->SetPosition({-4.0f, 0.5f, 3.0f});
    auto moved = Shot(cam, "batch_moved", 96, 96);
    // WorldToScreenPoint answers in pixels of the camera's target, so the target must have the
    // size of the shot before the point is used to index it.
    cam->SetTargetSize(96, 96);
    // The middle of the top face the box had before it moved. A batch that still held the old copy
    // would show the box's blue there in both pictures.
    const Vector3 oldSpot = cam->WorldToScreenPoint({-4.0f, 1.0f, 0.0f});
    const Color there = moved->GetPixel(static_cast<int>(oldSpot.x), static_cast<int>(oldSpot.y));
    EXPECT_FALSE(Near(
        there, settled->GetPixel(static_cast<int>(oldSpot.x), static_cast<int>(oldSpot.y)), 0.05f));
}

TEST_F(RenderPixels, ShadowMapIsRedrawnOnlyWhenCastersOrLightChange) {
    SceneRenderer::ambientLight = Color(0.3f, 0.3f, 0.3f);
    Floor(20, Color::white());
    MeshRenderer* box = Show("box", MeshDraft::Cube(1).Move({0, 1.5f, 0}), Flat(Color::white()));
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    sun->transform()->SetRotation(Euler(60, 0, 0));
    Camera* cam = Cam({0, 12, 0}, {0, 0, 0}, true);
    cam->orthographicSize = 4;
    cam->RenderToTexture(64, 64);
    // Read after the first render, which has to draw the map once.
    const long long maps = SceneRenderer::stats().shadowMapRenders;
    cam->transform()->SetPosition({0.5f, 12, 0});  // the camera moving keeps the map
    cam->RenderToTexture(64, 64);
    cam->transform()->SetPosition({0, 12, 0});
    cam->RenderToTexture(64, 64);
    EXPECT_EQ(SceneRenderer::stats().shadowMapRenders, maps);

    // The box moves 2 m towards -x: its shadow goes with it.
    box->transform()->SetPosition({-2, 0, 0});
    auto shot = Shot(cam, "shadow_moved");
    EXPECT_EQ(SceneRenderer::stats().shadowMapRenders, maps + 1);
    const int shadowY = 32 + static_cast<int>(1.3f * 8);
    // 2 m are 16 pixels. The column at 32 held the shadow before, so it must also be lit again.
    EXPECT_LT(Luma(shot->GetPixel(32 - 16, shadowY)), Luma(shot->GetPixel(32, shadowY)) - 0.3f);
    // No caster moves here: turning the light alone has to bring a new map.
    sun->transform()->SetRotation(Euler(70, 0, 0));
    cam->RenderToTexture(64, 64);
    EXPECT_EQ(SceneRenderer::stats().shadowMapRenders, maps + 2);
}

TEST_F(RenderPixels, OcclusionCullingSkipsOnlyWhatIsHidden) {
    // A wall facing the camera with a window; boxes behind it: one seen through the window, one
    // hidden, one beside the wall.
    MeshDraft wall;
    const Vector3 x(1, 0, 0), y(0, 1, 0);
    // The four quads, below, above, left and right, make a wall 8 m wide and 4 m high that leaves
    // x from -0.5 to 0.5 and y from 1.5 to 2.5 open.
    wall.Add(MeshDraft::Quad({-4, 0, 0}, x * 8.0f, y * 1.5f))
        .Add(MeshDraft::Quad({-4, 2.5f, 0}, x * 8.0f, y * 1.5f))
        .Add(MeshDraft::Quad({-4, 1.5f, 0}, x * 3.5f, y * 1.0f))
        .Add(MeshDraft::Quad({0.5f, 1.5f, 0}, x * 3.5f, y * 1.0f));
    MeshRenderer* wallRenderer = Show("wall", wall, Flat(Color(0.8f, 0.8f, 0.7f)));
    Show("through window", MeshDraft::Cube(0.8f).Move({0, 2, 3}), Flat(Color::red()));
    // Seen from z = -8, a point at z = 3 crosses the wall's plane at 8/11 of its x. This box
    // crosses at about 1.8, behind the right-hand piece, and the next one at about 4.4, past the
    // wall's end at 4.
    Show("hidden", MeshDraft::Cube(0.8f).Move({2.5f, 2, 3}), Flat(Color::green()));
    Show("beside", MeshDraft::Cube(0.8f).Move({6, 2, 3}), Flat(Color::blue()));
    Camera* cam = Cam({0, 2, -8}, {0, 2, 0});
    cam->fieldOfView = 70;

    SceneRenderer::occlusionCulling = false;
    auto all = Shot(cam, "occlusion_off", 128, 96);
    SceneRenderer::occlusionCulling = true;
    auto culled = Shot(cam, "occlusion_on", 128, 96);
    EXPECT_EQ(SceneRenderer::stats().occludedDraws, 1);
    ASSERT_TRUE(all && culled);
    // Culling may save draws but must not change a single pixel, so there is no tolerance.
    EXPECT_EQ(all->pixels(), culled->pixels());
    EXPECT_TRUE(Near(culled->GetPixel(64, 48), Color(0.8f, 0, 0)));  // a side face: 0.8 ambient

    // A still view over unchanged occluders reuses their depth picture; the same mesh changed in
    // place (the window walled up) does not.
    const long long pictures = SceneRenderer::stats().occlusionRenders;
    cam->RenderToTexture(128, 96);
    EXPECT_EQ(SceneRenderer::stats().occlusionRenders, pictures);
    EXPECT_EQ(SceneRenderer::stats().occludedDraws, 1);
    Mesh& wallMesh = *wallRenderer->GetComponent<MeshFilter>()->sharedMesh;
    const auto closed = engine::ToMesh(MeshDraft::Quad({-4, 0, 0}, x * 8.0f, y * 4.0f));
    // Copied part by part so that the mesh object stays the same one: the renderer can learn of
    // the new shape from MarkChanged but not from a new pointer.
    wallMesh.vertices = closed->vertices;
    wallMesh.normals = closed->normals;
    wallMesh.uv = closed->uv;
    wallMesh.triangles = closed->triangles;
    wallMesh.RecalculateBounds();
    wallMesh.MarkChanged();
    cam->RenderToTexture(128, 96);
    EXPECT_EQ(SceneRenderer::stats().occlusionRenders, pictures + 1);
    // The box behind the window is now hidden along with the green one; the box beside the wall is
    // still drawn.
    EXPECT_EQ(SceneRenderer::stats().occludedDraws, 2);

    // From behind the wall everything is in plain view.
    cam->transform()->SetPosition({0, 2, 8});
    cam->transform()->SetRotation(LookRotation(Vec3::back));
    cam->RenderToTexture(128, 96);
    EXPECT_EQ(SceneRenderer::stats().occludedDraws, 0);
}

TEST_F(RenderPixels, HandMadeMeshesDrawTheirValidTriangles) {
    // A floor quad filled in by hand (no bounds computed, no normals) plus triangles that point
    // at vertices the mesh does not have.
    auto mesh = std::make_shared<Mesh>("by hand");
    mesh->vertices = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
    // The first two triangles are the floor. The last two use the indices 400 and -1 on a mesh of
    // four vertices and must be dropped without taking the good ones with them.
    mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 1, 400, -1, 2, 3};
    auto* go = GameObject::Create("broken");
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Flat(Color::green()));
    Camera* cam = Cam({0, 5, 0.01f}, {0, 0, 0});
    auto shot = cam->RenderToTexture(32, 32);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(shot->GetPixel(16, 16), Color::green()));
    // The dropped triangles are not counted as drawn either.
    EXPECT_EQ(SceneRenderer::stats().triangles, 2);
}

TEST_F(RenderPixels, ProgramsPreparedAheadLeaveThePictureAsItWas) {
    Floor(4, Color(0.9f, 0.2f, 0.1f));
    Camera* cam = Cam({0, 5, 0.01f}, {0, 0, 0});
    auto before = Shot(cam, "before_programs_prepared");
    ASSERT_TRUE(before);
    // The limit of 64 ends the test with a failure if PrepareNextProgram never runs out of
    // programs.
    int built = 0;
    while (SceneRenderer::PrepareNextProgram()) ASSERT_LT(++built, 64);
    EXPECT_GT(built, 0) << "the shot needed only some of them";
    // Once there is nothing left to build, asking again must not start over.
    EXPECT_FALSE(SceneRenderer::PrepareNextProgram());
    auto after = Shot(cam, "after_programs_prepared");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->pixels(), before->pixels());
}
