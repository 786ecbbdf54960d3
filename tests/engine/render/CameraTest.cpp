/*
 * Checks how a camera maps points between world, screen and viewport, which camera counts as the
 * main one, and how a camera is placed to frame a box. The fixture resets the Application around
 * each test and sets an 800 by 600 screen, so the pixel figures in the tests follow from that size
 * unless a test sets a target size. Cameras come from one helper that places a new game object and
 * attaches the component. Tests that loop over cases destroy each camera before the next one is
 * made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class RenderCamera : public ::testing::Test {
  protected:
    // Camera::main() looks at whatever cameras exist, so one left over from an earlier test would
    // change its answer; the reset comes first for that reason.
    void SetUp() override {
        Application::Reset();
        Input::SetScreenSize(800, 600);
    }
    void TearDown() override { Application::Reset(); }

    // The returned pointer lives as long as its game object: destroying that object ends the
    // camera too.
    static Camera* Make(const char* name, Vector3 at, Quaternion rot, bool ortho = false) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetRotation(rot);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        cam->orthographicSize = 4;
        return cam;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST_F(RenderCamera, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        const char* name;
        bool ortho;
        Vector3 at;
        Quaternion rot;
    } cases[] = {
        {"perspective, tilted", false, {1, 5, -7}, Euler(30, 20, 0)},
        {"perspective, rolled", false, {0, 1, 0}, Euler(-10, 200, 15)},
        {"orthographic top", true, {0, 20, 0}, LookRotation(Vec3::down, Vec3::forward)},
        {"orthographic slanted", true, {3, 8, 3}, Euler(50, 225, 0)},
    };
    // x and y are pixels and z is the depth in front of the camera. The rows take the centre, two
    // opposite corners and an uneven point close to the camera.
    const Vector3 screens[] = {{400, 300, 10}, {0, 0, 2}, {800, 600, 35}, {123, 456, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = Make(c.name, c.at, c.rot, c.ortho);
        for (const Vector3& s : screens) {
            const Vector3 world = cam->ScreenToWorldPoint(s);
            // The tolerance grows with depth, as rounding does: 0.07 at depth 35, but never under
            // 0.002 for the point at depth 0.5.
            ExpectNear(cam->WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z));
            // The ray through the screen point passes through that world point.
            const Ray ray = cam->ScreenPointToRay(s);
            const Vector3 toPoint = world - ray.origin;
            // The cross product of two unit vectors is as long as the sine of their angle, so zero
            // means parallel. It is zero for opposite directions too, which is why the dot product
            // is checked next.
            EXPECT_NEAR(Magnitude(Cross(Normalized(toPoint), ray.direction)), 0.0f, 1e-3f);
            EXPECT_GT(Dot(toPoint, ray.direction), -1e-3f) << "point behind the ray";
        }
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(RenderCamera, TopViewShowsXRightAndZUp) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        // Looking down leaves world up useless as a roll reference, so forward is given as the up
        // hint; this is what puts +z at the top of the picture. The origin lies 10 below, hence
        // the depth of 10 expected for the centre.
        Camera* cam = Make("top", {0, 10, 0}, LookRotation(Vec3::down, Vec3::forward), ortho);
        const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
        const Vector3 east = cam->WorldToScreenPoint({1, 0, 0});
        const Vector3 north = cam->WorldToScreenPoint({0, 0, 1});
        EXPECT_NEAR(centre.x, 400, 1e-3f);
        EXPECT_NEAR(centre.y, 300, 1e-3f);
        EXPECT_NEAR(centre.z, 10, 1e-4f);
        EXPECT_GT(east.x, centre.x + 1);
        EXPECT_NEAR(east.y, centre.y, 1e-3f);
        EXPECT_GT(north.y, centre.y + 1);
        EXPECT_NEAR(north.x, centre.x, 1e-3f);
        // A ray through the screen centre goes straight down onto the origin.
        const Ray ray = cam->ScreenPointToRay({400, 300, 0});
        ExpectNear(ray.direction, Vec3::down);
        EXPECT_NEAR(ray.origin.x, 0, 1e-4f);
        EXPECT_NEAR(ray.origin.z, 0, 1e-4f);
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(RenderCamera, ProjectionFollowsFieldOfViewSizeAndTarget) {
    Camera* cam = Make("cam", {0, 0, 0}, QuatIdentity());
    cam->fieldOfView = 90;
    // At depth 10 a 90 degree view is 20 high; with 800 x 600 pixels, 1 unit up is 30 pixels.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 1, 10}).y, 330, 1e-2f);
    cam->SetTargetSize(200, 100);
    EXPECT_EQ(cam->pixelWidth(), 200);
    // Half of the 100 pixel height covers 10 units at this depth, so 1 unit is 5 pixels above the
    // centre at 50.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 1, 10}).y, 55, 1e-2f);
    // A zero size drops the target size, and the camera goes back to the 600 pixel screen height.
    cam->SetTargetSize(0, 0);
    EXPECT_EQ(cam->pixelHeight(), 600);
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // Half the height shows 5 units whatever the depth.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 5, 3}).y, 600, 1e-2f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 5, 300}).y, 600, 1e-2f);
}

TEST_F(RenderCamera, MainIsTheTaggedEnabledCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = Make("first", {}, QuatIdentity());
    Camera* tagged = Make("tagged", {}, QuatIdentity());
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    // The tag counts for nothing while the camera is disabled, so the choice falls back to the
    // first one.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // An inactive game object rules its camera out as well, and the tagged one is still disabled,
    // so none is left.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderCamera, FrameBoundsFitsTheWholeBoxInView) {
    const Bounds box({2, 1.5f, -3}, {12, 3, 8});
    struct Case {
        const char* name;
        bool ortho;
        Vector3 direction;
    } cases[] = {
        {"perspective from a corner", false, {1, -1, 1}},
        {"orthographic from above", true, {0, -3, 0.5f}},
        {"orthographic straight down", true, {0, -1, 0}},
        {"perspective straight down", false, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = Make("thumb", {}, QuatIdentity(), c.ortho);
        cam->SetTargetSize(256, 256);
        cam->FrameBounds(box, c.direction, 1.1f);
        // The directions in the table are not unit length; the camera must still look exactly
        // along them, straight down included.
        ExpectNear(cam->transform()->forward(), Normalized(c.direction));
        float maxEdge = 0.0f;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the sign on each axis, with half the box size as the
            // offset. For i = 5 the offset is (6, -1.5, 4) and the corner (8, 0, 1).
            const Vector3 corner = box.center + Vector3(i & 1 ? 6.0f : -6.0f, i & 2 ? 1.5f : -1.5f,
                                                        i & 4 ? 4.0f : -4.0f);
            const Vector3 v = cam->WorldToViewportPoint(corner);
            EXPECT_GE(v.x, 0.0f);
            EXPECT_LE(v.x, 1.0f);
            EXPECT_GE(v.y, 0.0f);
            EXPECT_LE(v.y, 1.0f);
            EXPECT_GT(v.z, cam->nearClipPlane);
            EXPECT_LT(v.z, cam->farClipPlane);
            // Keeps the largest distance of a corner from the view centre, where 0.5 is the edge.
            // A fit with margin 1.1 gives about 0.5 / 1.1 = 0.45, so a box framed too small fails
            // the check below.
            maxEdge = std::max({maxEdge, std::fabs(v.x - 0.5f), std::fabs(v.y - 0.5f)});
        }
        // Tight: the margin leaves about 5% on the widest side.
        EXPECT_GT(maxEdge, 0.4f);
        DestroyImmediate(cam->gameObject());
    }
}
