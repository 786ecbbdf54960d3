/*
 * Test fixture for checking rendered pixels against expected colours. SetUp resets the application
 * and saves the global ambient light and fog before changing them, and TearDown puts them back, so
 * one test's lighting does not reach the next. A test builds meshes and a camera with the static
 * helpers, takes a picture with Shot and compares its colours through Near or Luma. Where no GL
 * context can be had, the tests are skipped and do not fail.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/HeadlessContext.h"

namespace support {

using namespace engine;

// Pixel tests through the headless GL context. The scene is lit by ambient light only (white,
// so an upward face shows its material colour exactly) unless a test adds a sun.
class RenderPixels : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        // Saved ahead of the skip below, because TearDown also runs for a skipped test and would
        // otherwise restore values that were never read.
        savedAmbient_ = SceneRenderer::ambientLight;
        savedFog_ = RenderSettings::fog;
        if (!SceneRenderer::Available())
            GTEST_SKIP() << "no headless GL ES 3 context: " << gl::HeadlessContext::lastError();
        SceneRenderer::ambientLight = Color::white();
        RenderSettings::fog = false;
    }
    void TearDown() override {
        SceneRenderer::ambientLight = savedAmbient_;
        RenderSettings::fog = savedFog_;
        Application::Reset();
    }

    static std::shared_ptr<Material> Flat(Color c) {
        auto m = std::make_shared<Material>("flat");
        m->color = c;
        // Any alpha below 1 needs the transparent mode; an opaque colour keeps the material's
        // default mode.
        if (c.a < 1.0f) m->renderMode = Material::RenderMode::Transparent;
        return m;
    }
    static MeshRenderer* Show(const std::string& name, const MeshDraft& draft,
                              std::shared_ptr<Material> m) {
        auto* go = GameObject::Create(name);
        go->AddComponent<MeshFilter>()->SetMesh(engine::ToMesh(draft));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    // A size x size floor centred on the origin at height y, facing up.
    static MeshRenderer* Floor(float size, Color c, float y = 0.0f) {
        // One corner and two edge vectors: size 4 starts at (-2, y, -2) and reaches (2, y, 2).
        return Show("floor", MeshDraft::Quad({-size / 2, y, -size / 2}, {size, 0, 0}, {0, 0, size}),
                    Flat(c));
    }
    static Camera* Cam(Vector3 at, Vector3 lookAt, bool ortho = false) {
        auto* go = GameObject::Create("camera");
        go->tag = "MainCamera";
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        cam->backgroundColor = Color(0, 0, 0, 1);
        Vector3 f = lookAt - at;
        go->transform()->SetPosition(at);
        // The up hint must not be parallel to the view direction. A camera looking straight down
        // has a normalized y of -1, so beyond 0.99, about 8 degrees from vertical, forward serves
        // as the hint.
        go->transform()->SetRotation(
            LookRotation(f, std::fabs(Normalized(f).y) > 0.99f ? Vec3::forward : Vec3::up));
        return cam;
    }
    // Renders and keeps the picture in /tmp for a human look.
    static std::shared_ptr<Texture2D> Shot(Camera* cam, const std::string& name, int w = 64,
                                           int h = 64) {
        auto tex = cam->RenderToTexture(w, h);
        // A failed render writes no file and returns null, so a test has to check the result
        // before reading pixels.
        if (tex) {
            std::filesystem::create_directories("/tmp/vexlo_render");
            auto png = tex->EncodeToPNG();
            std::ofstream("/tmp/vexlo_render/" + name + ".png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        }
        return tex;
    }
    // Compares red, green and blue and ignores alpha. The tolerance is inclusive and per channel;
    // 0.04 is about 10 steps of 255.
    static ::testing::AssertionResult Near(const Color& got, const Color& want, float tol = 0.04f) {
        if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
            std::fabs(got.b - want.b) <= tol)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
               << ", " << want.g << ", " << want.b << ")";
    }
    // The weights add up to 1, so a grey of 0.5 gives 0.5 and white gives 1.
    static float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

  private:
    Color savedAmbient_;
    bool savedFog_ = true;
};

}  // namespace support
