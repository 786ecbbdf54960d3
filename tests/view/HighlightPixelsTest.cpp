#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/MaterialLibrary.h"
#include "support/RenderPixels.h"
#include "view/MaterialAlphaFade.h"
#include "view/OutlineHandler.h"

using namespace engine;
using Corvane::Designer::OutlineHandler;

namespace {

class HighlightPixels : public support::RenderPixels {};

// A two-part green module on a red floor, seen from above: outlined it has one orange ring
// around it; ghosted the floor shows through it; unghosted it is green again.
TEST_F(HighlightPixels, OutlinedModuleIsRingedAndItsGhostIsSeeThrough) {
    const Color red(0.8f, 0.1f, 0.1f), green(0.1f, 0.7f, 0.2f);
    Floor(10, red);
    GameObject* module = GameObject::Create("Sofa");
    Show("Seat", MeshDraft::Cube(1).Scale({2, 0.5f, 1}), Flat(green))
        ->transform()
        ->SetParent(module->transform(), false);
    Show("Back", MeshDraft::Cube(1).Scale({2, 1, 0.25f}).Move({0, 0.25f, 0.625f}), Flat(green))
        ->transform()
        ->SetParent(module->transform(), false);
    auto* handler = module->AddComponent<OutlineHandler>();
    Application::Step(0.016f);
    Camera* cam = Cam({0, 10, 0}, {0, 0, 0}, true);
    cam->orthographicSize = 4;

    // 16 pixels per metre, centre (64, 64): the sofa covers x 48..80, y 56..76.
    auto plain = Shot(cam, "module_plain", 128, 128);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(Near(plain->GetPixel(64, 64), green));
    EXPECT_TRUE(Near(plain->GetPixel(45, 64), red));

    handler->ShowOutline(true, 0);
    auto outlined = Shot(cam, "module_outlined", 128, 128);
    const Color ring = Outline().color;
    EXPECT_TRUE(Near(outlined->GetPixel(45, 64), ring, 0.1f));
    EXPECT_TRUE(Near(outlined->GetPixel(64, 53), ring, 0.1f));
    EXPECT_TRUE(Near(outlined->GetPixel(64, 72), green)) << "no ring where the parts meet";
    EXPECT_TRUE(Near(outlined->GetPixel(64, 64), green));

    handler->ShowOutline(false, 0);
    handler->Ghost(MaterialLibrary::Get("Materials/Transparent"), 0.4f);
    auto ghost = Shot(cam, "module_ghost", 128, 128);
    const Color seen = ghost->GetPixel(64, 60);
    EXPECT_TRUE(Near(seen, Color(0.4f + 0.6f * red.r, 0.4f + 0.6f * red.g, 0.4f + 0.6f * red.b)));
    EXPECT_TRUE(Near(ghost->GetPixel(45, 64), red));

    handler->Unghost();
    EXPECT_TRUE(Near(Shot(cam, "module_unghost", 128, 128)->GetPixel(64, 64), green));
}

// A brown wall before a blue backdrop, faded by the distance to the camera in front of it.
TEST_F(HighlightPixels, FadedWallLetsWhatIsBehindShow) {
    const Color brown(0.6f, 0.4f, 0.2f), blue(0.1f, 0.2f, 0.9f);
    // Upright faces take four fifths of the ambient light.
    auto upright = [](Color c) { return Color(c.r * 0.8f, c.g * 0.8f, c.b * 0.8f); };
    // Faces towards -z, where the camera is.
    Show("Backdrop", MeshDraft::Quad({-30, -30, 5}, {60, 0, 0}, {0, 60, 0}), Flat(blue));
    auto walls = Flat(brown);
    MeshRenderer* wall =
        Show("Wall", MeshDraft::Quad({-10, -10, 0}, {20, 0, 0}, {0, 20, 0}), walls);
    auto* fade = wall->gameObject()->AddComponent<MaterialAlphaFade>();
    fade->material = walls;
    Camera* cam = Cam({0, 0, -57.5f}, {0, 0, 0});
    struct Row {
        const char* name;
        float distance;
        Color centre;
    } rows[] = {
        {"wall_far", 70.0f, upright(brown)},
        {"wall_fading", 57.5f, upright(Color(0.35f, 0.3f, 0.55f))},
        {"wall_near", 50.0f, upright(blue)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cam->transform()->SetPosition({0, 0, -r.distance});
        Application::Step(0.016f);
        auto shot = Shot(cam, r.name);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Near(shot->GetPixel(32, 32), r.centre));
    }
    fade->SetEnabled(false);
    EXPECT_TRUE(Near(Shot(cam, "wall_unfaded")->GetPixel(32, 32), upright(brown)));
}

}  // namespace
