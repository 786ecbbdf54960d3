#include <gtest/gtest.h>

#include <algorithm>

#include "building/FloorController.h"
#include "building/ProceduralBuilding.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/HeadlessContext.h"
#include "ui/menus/FloorsMenuTestScene.h"

namespace floorstest {
namespace {

using Corvane::Designer::FloorController;
using RoofType = AppController::RoofType;

class FloorsPreviewTest : public FloorsMenuScene {
  protected:
    static float Top(const engine::MeshFilter* holder) {
        float top = -1e9f;
        for (const auto& v : holder->sharedMesh->vertices)
            top = std::max(top, holder->transform()->TransformPoint(v).y);
        return top;
    }
};

// Two storeys drawn in the editor, the same room on both, previewed with a gabled roof: the
// second storey stands on the first and only it carries the roof.
TEST_F(FloorsPreviewTest, TwoStoreysStandStackedWithTheRoofOnTop) {
    app->roof.type = RoofType::Gabled;
    DrawRoom(-3, 3);
    Press("Add floor");
    Press("Edit 2nd Floor");
    DrawRoom(-3, 3);
    Press("Preview");
    ASSERT_EQ(app->State(), States::PreviewBuilding);

    ASSERT_EQ(reader->floorsList.size(), 2u);
    const float h = app->wallsHeight;
    const FloorController* lower = reader->floorsList[0].get();
    const FloorController* upper = reader->floorsList[1].get();
    EXPECT_FLOAT_EQ(lower->transform()->position().y, 0.0f);
    EXPECT_FLOAT_EQ(upper->transform()->position().y, h);
    ASSERT_EQ(lower->allRoomSpaces.size(), 1u);
    ASSERT_EQ(upper->allRoomSpaces.size(), 1u);
    EXPECT_NEAR(Top(lower->building->wallsMf.get()), h, 1e-3f);
    EXPECT_NEAR(Top(upper->building->wallsMf.get()), 2.0f * h, 1e-3f);
    EXPECT_NEAR(Top(lower->roof->roofMf.get()), h, 0.05f) << "a slab closes the lower storey";
    EXPECT_GT(Top(upper->roof->roofMf.get()), 2.0f * h + 1.0f) << "the gable rises above";
    EXPECT_EQ(upper->roof->config.type, RoofType::Gabled);
    // The editor's drawers went with the clear and asked for a rebuild; the live building does
    // not wrap the preview's rooms in a second shell.
    Step(30);
    const auto* liveShell = building->GetComponent<Corvane::Designer::ProceduralBuilding>();
    ASSERT_NE(liveShell, nullptr);
    EXPECT_TRUE(!liveShell->wallsMf->sharedMesh ||
                liveShell->wallsMf->sharedMesh->vertices.empty());

    if (!engine::SceneRenderer::Available())
        GTEST_SKIP() << "no OpenGL ES 3 context: " << engine::gl::HeadlessContext::lastError();
    // From the side, the roof painted green: green only above the walls of both storeys.
    engine::MaterialLibrary::ApplyDefaults(reader->gameObject());
    auto green = std::make_shared<engine::Material>("Roof");
    green->color = engine::Color(0.1f, 0.9f, 0.1f);
    upper->roof->roofMf->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(green);
    GameObject::Create("Sun")->AddComponent<engine::Light>()->transform()->SetRotation(
        engine::Euler(40, 30, 0));
    auto* go = GameObject::Create("PreviewCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->fieldOfView = 60.0f;
    go->transform()->SetPosition({-1.5f, h, -16.0f});
    go->transform()->SetRotation(engine::LookRotation({0, 0, 1}, engine::Vec3::up));
    auto shot = cam->RenderToTexture(128, 128);
    ASSERT_TRUE(shot);
    // Rows from the bottom of the picture. The camera looks level from the joint of the
    // storeys, so that the walls reach above and below the middle row and the roof sits on them.
    int roofLowest = shot->height(), roofTop = -1, wallTop = -1, wallBottom = shot->height(),
        roofPixels = 0;
    const engine::Color sky = shot->GetPixel(0, 0);
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const engine::Color c = shot->GetPixel(x, y);
            const bool isRoof = c.g > 0.25f && c.g > 1.6f * c.r && c.g > 1.6f * c.b;
            const bool isSky =
                std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) < 0.03f;
            if (isRoof) {
                ++roofPixels;
                roofLowest = std::min(roofLowest, y);
                roofTop = std::max(roofTop, y);
            } else if (!isSky) {
                wallTop = std::max(wallTop, y);
                wallBottom = std::min(wallBottom, y);
            }
        }
    EXPECT_GT(roofPixels, 200);
    EXPECT_GT(wallTop, shot->height() / 2 + 10) << "the upper storey stands above the eye";
    EXPECT_LT(wallBottom, shot->height() / 2 - 10) << "the lower storey stands below it";
    // The roof's eaves reach a little below the wall top; nothing of it is near the joint.
    EXPECT_GT(roofLowest, shot->height() / 2 + 10) << "the roof is on the upper storey";
    EXPECT_GE(roofTop, wallTop) << "nothing stands above the roof";
}

}  // namespace
}  // namespace floorstest
