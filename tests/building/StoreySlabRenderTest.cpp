/*
 * Builds a two-storey plan, paints the upper floor red and the lower storey's roof mesh green, and
 * renders one frame from a camera inside the upper room. Counting pixels by colour then tells
 * which surface won the depth test. Objects are created in shared application state, so the scene
 * is reset before the plan is built and again at the end.
 */
#include <gtest/gtest.h>

#include "app/PlanBuilder.h"
#include "building/FloorController.h"
#include "core/Layers.h"
#include "data/FloorMapJson.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/HeadlessContext.h"
#include "support/PlanTexts.h"

using namespace Corvane::Designer;

namespace {
// The name is a label for the material; the colour is what the pixel count depends on.
std::shared_ptr<engine::Material> Flat(const char* name, engine::Color c) {
    auto m = std::make_shared<engine::Material>(name);
    m->color = c;
    return m;
}
}  // namespace

// Looking down from inside the upper room, only its own floor shows: the slab closing the storey
// below must neither cover it nor fight it in the depth buffer.
TEST(StoreySlabRenderTest, UpperRoomShowsItsFloorNotTheSlabBelow) {
    if (!engine::SceneRenderer::Available())
        GTEST_SKIP() << "no OpenGL ES 3 context: " << engine::gl::HeadlessContext::lastError();
    engine::Application::Reset();
    const std::string floor = plan_texts::Floor(plan_texts::Rect("Room", 0, 0, 4, 3));
    // Both storeys use the same 4 by 3 room, so the lower slab lies under the whole upper floor.
    // The 2.8 here must match the height used for the camera below.
    auto plan = DataModel::DeserializeFloorMapJsonFile(
        plan_texts::Plan({floor, floor}, plan_texts::Settings(2.8f, 0)));
    Tovrin::BuiltPlan built = Tovrin::BuildPlan(plan);
    ASSERT_EQ(built.floors.size(), 2u);
    engine::MaterialLibrary::ApplyDefaults(built.root);

    const auto red = Flat("UpperFloor", engine::Color(0.9f, 0.1f, 0.1f));
    const auto green = Flat("LowerSlab", engine::Color(0.1f, 0.9f, 0.1f));
    int upperFloors = 0;
    // Just the renderers on the FloorNumber layer are painted. The count must be one, or a wholly
    // red picture could come from some other surface.
    for (auto* r : built.floors[1]
                       ->roomsContainer->gameObject()
                       ->GetComponentsInChildren<engine::MeshRenderer>())
        if (r->gameObject()->layer == Layers::FloorNumber) {
            r->SetSharedMaterial(red);
            ++upperFloors;
        }
    ASSERT_EQ(upperFloors, 1);
    ASSERT_TRUE(built.floors[0]->roof && built.floors[0]->roof->roofMf);
    built.floors[0]->roof->roofMf->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(green);
    engine::GameObject::Create("Sun")->AddComponent<engine::Light>()->transform()->SetRotation(
        engine::Euler(60, 20, 0));

    // Eye height in the upper room, looking straight down: the view stays inside its walls.
    auto* go = engine::GameObject::Create("Camera");
    auto* cam = go->AddComponent<engine::Camera>();
    // This is the middle of the 4 by 3 room, 1.6 above the upper floor: y is 2.8 + 1.6 = 4.4.
    go->transform()->SetPosition({2.0f, 2.8f + 1.6f, 1.5f});
    // Forward serves as the up vector because the view direction is parallel to the usual one,
    // which would leave the roll undefined.
    go->transform()->SetRotation(engine::LookRotation({0, -1, 0}, engine::Vec3::forward));
    auto shot = cam->RenderToTexture(64, 64);
    ASSERT_TRUE(shot);
    int redPixels = 0, greenPixels = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const engine::Color c = shot->GetPixel(x, y);
            // Ratios are compared because light scales the channels: red at half brightness is
            // about (0.45, 0.05, 0.05) and still counts. The 0.25 floor keeps near-black pixels
            // out.
            redPixels += c.r > 0.25f && c.r > 1.6f * c.g && c.r > 1.6f * c.b;
            greenPixels += c.g > 0.25f && c.g > 1.6f * c.r && c.g > 1.6f * c.b;
        }
    EXPECT_EQ(greenPixels, 0);
    // The absence of green would also hold for an empty picture, so all 4096 pixels have to be
    // red.
    EXPECT_EQ(redPixels, 64 * 64);
    engine::Application::Reset();
}
