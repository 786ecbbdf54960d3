/*
 * Drives a TouchCameraController with injected mouse, wheel and touch input, with direct calls and
 * with the static request events, and checks the view that results. The usual pattern is to read a
 * ViewState, act, let the view settle and compare. Where the picture itself matters, world points
 * are projected through the Camera to pixels or viewport shares. The fixture gives an 800 x 600
 * screen with a panel on its left; tests that need other start settings reset the application and
 * build their own camera.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/camera/CameraControllerRequests.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/CornerPanel.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class TouchCameraControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        Input::SetScreenSize(800, 600);
        GameObject* go = GameObject::Create("Main Camera");
        cam = go->AddComponent<Camera>();
        ctl = go->AddComponent<TouchCameraController>();
        // A panel over the left quarter of the screen.
        support::MakeCornerPanel({200.0f, 600.0f});
        Step(1);
    }
    void TearDown() override { Application::Reset(); }

    static void Step(int frames) { Application::StepFrames(frames, kDt); }
    // Three seconds of frames, so that eased motion has come to rest before a test reads the view.
    static void Settle() { Step(180); }

    // The pointer is put at its start before the button goes down, so the press lands there and
    // not at the end of an earlier gesture. Each part of the way gets its own frame: a drag of 120
    // pixels in 6 steps moves 20 pixels a frame.
    static void MouseDrag(int button, Vector2 from, Vector2 to, int steps = 6) {
        Input::InjectMousePosition(from);
        Input::InjectMouseButton(button, true);
        Step(1);
        for (int i = 1; i <= steps; ++i) {
            Input::InjectMousePosition(from + (to - from) * (static_cast<float>(i) / steps));
            Step(1);
        }
        Input::InjectMouseButton(button, false);
        Step(1);
    }
    // Fingers 0 and 1 (or just 0) move together from their starts to their ends.
    static void FingerDrag(std::vector<Vector2> from, std::vector<Vector2> to, int steps = 6) {
        // All fingers are injected before the step, so they begin in the same frame and are seen
        // as one gesture.
        for (size_t f = 0; f < from.size(); ++f)
            Input::InjectTouch(static_cast<int>(f), TouchPhase::Began, from[f]);
        Step(1);
        for (int i = 1; i <= steps; ++i) {
            // Both fingers use the same fraction, so their distance changes evenly: from 80 to 240
            // pixels in 6 steps it grows by about 27 a frame.
            float t = static_cast<float>(i) / steps;
            for (size_t f = 0; f < from.size(); ++f)
                Input::InjectTouch(static_cast<int>(f), TouchPhase::Moved,
                                   from[f] + (to[f] - from[f]) * t);
            Step(1);
        }
        for (size_t f = 0; f < from.size(); ++f)
            Input::InjectTouch(static_cast<int>(f), TouchPhase::Ended, to[f]);
        Step(1);
    }

    // Where a point on the ground shows, after the view has settled.
    Vector2 OnScreen(const Vector3& world) const { return Vector2(cam->WorldToScreenPoint(world)); }

    // A box of renderers: 10 x 6 x 8 metres standing on the ground at (20, 0, -10).
    static GameObject* House() {
        GameObject* go = GameObject::Create("House");
        // The cube is centred on its own origin, so it is raised by half its height of 6 to stand
        // on the ground.
        go->transform()->localPosition = {20.0f, 3.0f, -10.0f};
        go->transform()->localScale = {10.0f, 6.0f, 8.0f};
        go->AddComponent<MeshFilter>()->SetMesh(engine::ToMesh(MeshDraft::Cube(1.0f)));
        go->AddComponent<MeshRenderer>();
        return go;
    }

    Camera* cam = nullptr;
    TouchCameraController* ctl = nullptr;
};

// A copy of the view's numbers, which keeps its values while the controller moves on.
struct ViewState {
    float yaw, pitch, distance;
    Vector3 pivot;
};

ViewState Read(const TouchCameraController& c) {
    return {c.yaw(), c.pitch(), c.distance(), c.pivot()};
}

}  // namespace

TEST_F(TouchCameraControllerTest, GesturesTurnMoveAndZoomButNotFromTheInterface) {
    // One bit for each kind of change, so that a row can be checked for what must happen and also
    // for what must not.
    enum Change { None = 0, Yaw = 1, PitchUp = 2, Closer = 4, Moves = 8 };
    struct Row {
        const char* name;
        std::function<void()> gesture;
        int expect;
    };
    // Right of the panel, which covers x up to 200, so gestures from here belong to the view.
    const Vector2 c(500.0f, 300.0f);
    const Row rows[] = {
        {"left drag sideways", [&] { MouseDrag(0, c, c + Vector2(120, 0)); }, Yaw},
        {"left drag down", [&] { MouseDrag(0, c, c - Vector2(0, 60)); }, PitchUp},
        {"right drag", [&] { MouseDrag(1, c, c + Vector2(80, 40)); }, Moves},
        {"middle drag", [&] { MouseDrag(2, c, c + Vector2(-50, 30)); }, Moves},
        {"wheel away from the user",
         [&] {
             Input::InjectMousePosition(c);
             Input::InjectScroll({0.0f, 2.0f});
             Step(1);
         },
         Closer},
        {"one finger", [&] { FingerDrag({c}, {c + Vector2(100, 0)}); }, Yaw},
        {"two fingers apart",
         [&] {
             FingerDrag({c - Vector2(40, 0), c + Vector2(40, 0)},
                        {c - Vector2(120, 0), c + Vector2(120, 0)});
         },
         Closer},
        {"two fingers together",
         [&] {
             // The fingers stay 60 pixels apart while both go up by 90, so the view moves without
             // a zoom.
             FingerDrag({c, c + Vector2(60, 0)}, {c + Vector2(0, 90), c + Vector2(60, 90)});
         },
         Moves},
        {"left drag from the panel",
         [&] {
             // The press is on the panel at x = 100 and the drag ends on free ground at x = 400:
             // where it began decides, so the view stays still all the way.
             MouseDrag(0, {100, 300}, {400, 200});
         },
         None},
        {"wheel over the panel",
         [&] {
             Input::InjectMousePosition({100, 300});
             Input::InjectScroll({0.0f, 3.0f});
             Step(1);
         },
         None},
        {"finger from the panel",
         [&] {
             FingerDrag({{100, 300}}, {{400, 300}});
         },
         None},
    };
    for (const Row& row : rows) {
        // Builds a new application, camera and controller for each row; otherwise a row would
        // start from the view the one before it left.
        SetUp();
        ViewState before = Read(*ctl);
        row.gesture();
        Settle();
        ViewState after = Read(*ctl);
        // Both sides are bools, so a missing change and an unwanted one fail alike. Small drifts
        // do not count as a change: up to 1 degree, 5 percent of the distance or 0.1 m of the
        // pivot.
        EXPECT_EQ(after.yaw > before.yaw + 1.0f, (row.expect & Yaw) != 0) << row.name;
        EXPECT_EQ(after.pitch > before.pitch + 1.0f, (row.expect & PitchUp) != 0) << row.name;
        EXPECT_EQ(after.distance < before.distance * 0.95f, (row.expect & Closer) != 0) << row.name;
        EXPECT_EQ(Distance(after.pivot, before.pivot) > 0.1f, (row.expect & Moves) != 0)
            << row.name;
        EXPECT_NEAR(after.pivot.y, before.pivot.y, 1e-4f)
            << row.name << ": pans stay on the ground";
        EXPECT_GE(after.pitch, ctl->minPitch) << row.name;
        EXPECT_LE(after.pitch, ctl->maxPitch) << row.name;
    }
}

TEST_F(TouchCameraControllerTest, APanKeepsTheGroundUnderThePointer) {
    for (bool top : {false, true}) {
        SetUp();
        ctl->SetTopView(top);
        Settle();
        const Vector2 from(450.0f, 250.0f), to(600.0f, 380.0f);
        Ray ray = cam->ScreenPointToRay(Vector3(from, 0.0f));
        // The ray meets y = 0 where origin.y + t * direction.y is 0. From a height of 10 with
        // direction.y = -0.5, t is 20.
        Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
        // The top view pans with the left button; both pan with the right one.
        MouseDrag(top ? 0 : 1, from, to, 10);
        Settle();
        // The ground point grabbed at the start of the drag must now show where the pointer was
        // let go, within 3 pixels.
        Vector2 shown = OnScreen(ground);
        EXPECT_NEAR(shown.x, to.x, 3.0f) << (top ? "top" : "perspective");
        EXPECT_NEAR(shown.y, to.y, 3.0f) << (top ? "top" : "perspective");
    }
}

// A plan editor keeps one finger and the left button for drawing; the view still pans and zooms.
TEST_F(TouchCameraControllerTest, TopViewCanLeaveThePrimaryPointerToDrawing) {
    ctl->primaryPointerPansTopView = false;
    ctl->SetTopView(true);
    Settle();
    const Vector3 pivot = ctl->pivot();
    // The left button and a single finger are tried one after the other and checked together,
    // since neither may move the pivot.
    MouseDrag(0, {450, 250}, {600, 380});
    FingerDrag({{450, 250}}, {{600, 380}});
    Settle();
    EXPECT_NEAR(Distance(ctl->pivot(), pivot), 0.0f, 1e-4f) << "one pointer leaves the view";
    EXPECT_NEAR(ctl->pitch(), 90.0f, 1e-4f);

    for (int button : {1, 2}) {
        const Vector3 before = ctl->pivot();
        MouseDrag(button, {450, 250}, {600, 380});
        Settle();
        EXPECT_GT(Distance(ctl->pivot(), before), 1.0f) << "button " << button << " pans";
    }
    const Vector3 before = ctl->pivot();
    // Both fingers go by (100, 50) and keep their distance of 100 pixels, which makes a pan
    // without a pinch.
    FingerDrag({{400, 300}, {500, 300}}, {{500, 350}, {600, 350}});
    Settle();
    EXPECT_GT(Distance(ctl->pivot(), before), 1.0f) << "two fingers pan";
    const float distance = ctl->distance();
    // The fingers spread from 100 to 200 pixels around the same middle, so the camera must come
    // clearly closer.
    FingerDrag({{400, 300}, {500, 300}}, {{350, 300}, {550, 300}});
    Settle();
    EXPECT_LT(ctl->distance(), distance * 0.8f) << "a pinch zooms";
}

TEST_F(TouchCameraControllerTest, TopViewLooksStraightDownOrthographicAndTurnsBack) {
    std::vector<bool> reports;
    auto token = CameraControllerRequests::OnPerspectiveSwitched.Add(
        [&](bool ortho) { reports.push_back(ortho); });
    // Turns the view away from its starting angles first, so that the way back from the top view
    // must restore these angles and not the defaults.
    MouseDrag(0, {500, 300}, {560, 330});
    Settle();
    const float yaw = ctl->yaw(), pitch = ctl->pitch();
    // Pixels per metre across the view at the pivot; the top view must show the same.
    const Vector3 at = ctl->pivot();
    // right() has length 1, so the two projected points are one metre apart and their distance is
    // in pixels per metre.
    const float groundScale = Distance(OnScreen(at), OnScreen(at + ctl->transform()->right()));

    ctl->SwitchPerspective();
    EXPECT_EQ(reports, std::vector<bool>{true}) << "reported at the switch, before the turn";
    Step(2);
    EXPECT_FALSE(cam->orthographic) << "the turn itself is drawn in perspective";
    Settle();
    EXPECT_TRUE(cam->orthographic);
    EXPECT_NEAR(Dot(ctl->transform()->forward(), Vec3::down), 1.0f, 1e-5f);
    // The origin and one metre along each axis: the differences between their pixels show which
    // way the axes point on the screen and how long a metre is.
    Vector2 o = OnScreen({0, 0, 0}), x = OnScreen({1, 0, 0}), z = OnScreen({0, 0, 1});
    EXPECT_GT(x.x - o.x, 1.0f) << "world x to the right";
    EXPECT_NEAR(x.y, o.y, 0.01f);
    EXPECT_GT(z.y - o.y, 1.0f) << "world z upwards";
    EXPECT_NEAR(z.x, o.x, 0.01f);
    EXPECT_NEAR(x.x - o.x, groundScale, groundScale * 0.01f) << "the scale does not jump";

    MouseDrag(0, {500, 300}, {560, 300});
    Settle();
    EXPECT_NEAR(ctl->pitch(), 90.0f, 1e-4f) << "one finger pans the plan, it does not orbit";

    ctl->SetTopView(true);
    EXPECT_EQ(reports.size(), 1u) << "no report without a change";
    // Sent through the static event, so this also checks that the controller is subscribed to it.
    CameraControllerRequests::OnForcePerspective.Invoke();
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    Step(1);
    EXPECT_FALSE(cam->orthographic);
    Settle();
    EXPECT_NEAR(ctl->pitch(), pitch, 0.05f);
    // Whole turns count as equal: a difference of -360 becomes 360, which leaves 0. The 720 keeps
    // the sum positive, because fmod keeps the sign of its first argument.
    EXPECT_NEAR(std::fmod(ctl->yaw() - yaw + 720.0f, 360.0f), 0.0f, 0.05f);
    // The callback holds a reference to the local reports, so it must be gone before the test
    // returns.
    CameraControllerRequests::OnPerspectiveSwitched.Remove(token);
}

TEST_F(TouchCameraControllerTest, RequestsAreObeyedFromStartUntilDestroyed) {
    using R = CameraControllerRequests;
    GameObject* house = House();
    const Vector3 centre(20.0f, 3.0f, -10.0f);

    // A null object must be put up with; the house is asked for right after it and is what the
    // view has to show.
    R::OnFocusObject.Invoke(nullptr, true);
    R::OnFocusObject.Invoke(house, false);
    Settle();
    EXPECT_NEAR(Distance(ctl->pivot(), {centre.x, 0.0f, centre.z}), 0.0f, 1e-3f);
    // The three bits of i choose the sides: i = 5 gives (+5, -3, +4), the corner at (25, 0, -6). A
    // corner is in view when x and y lie between 0 and 1 and z is positive, in front of the
    // camera.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner =
            centre + Vector3(i & 1 ? 5.0f : -5.0f, i & 2 ? 3.0f : -3.0f, i & 4 ? 4.0f : -4.0f);
        Vector3 v = cam->WorldToViewportPoint(corner);
        EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0) << "corner " << i;
    }
    R::OnFocusObject.Invoke(house, true);
    Settle();
    EXPECT_NEAR(ctl->pivot().y, centre.y, 1e-3f) << "the view may rise to the object's middle";

    R::OnChangeGroundHeight.Invoke(2.8f, 1.0f);
    // Half of the 1 s change. An even rise would be at 1.4 here; the wide bounds allow for easing
    // but not for a jump to either end.
    Step(30);
    EXPECT_GT(ctl->groundHeight(), 0.5f);
    EXPECT_LT(ctl->groundHeight(), 2.3f) << "half way after half the time";
    // With the 30 frames before, this makes 61, just over the full second.
    Step(31);
    EXPECT_FLOAT_EQ(ctl->groundHeight(), 2.8f);
    Settle();
    EXPECT_NEAR(ctl->pivot().y, centre.y + 2.8f, 1e-3f) << "the pivot rides on the ground";
    R::OnChangeGroundHeight.Invoke(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(ctl->groundHeight(), 0.0f) << "no duration: at once";

    R::OnDisableCameraMoves.Invoke(true);
    // Read after moves are disabled, so any later difference comes from the gestures.
    ViewState before = Read(*ctl);
    MouseDrag(0, {500, 300}, {700, 200});
    MouseDrag(1, {500, 300}, {700, 200});
    FingerDrag({{500, 300}, {560, 300}}, {{400, 300}, {700, 300}});
    Settle();
    EXPECT_FLOAT_EQ(ctl->yaw(), before.yaw);
    EXPECT_FLOAT_EQ(ctl->distance(), before.distance);
    EXPECT_NEAR(Distance(ctl->pivot(), before.pivot), 0.0f, 1e-4f);
    R::OnDisableCameraMoves.Invoke(false);
    // Shows that the same kind of drag works again, so the stillness above came from the request.
    MouseDrag(0, {500, 300}, {700, 300});
    Settle();
    EXPECT_GT(ctl->yaw(), before.yaw + 1.0f);

    Vector3 at = ctl->pivot();
    // The offset is added to the pivot where it is; it is not a new position.
    R::OnSetViewOffset.Invoke({3.0f, 0.0f, -1.0f});
    Settle();
    EXPECT_NEAR(Distance(ctl->pivot(), at + Vector3(3.0f, 0.0f, -1.0f)), 0.0f, 1e-3f);

    // The events are static and outlive the controller, so a subscription left behind would call
    // into a destroyed object. One frame is let through before the counts are read.
    Destroy(ctl->gameObject());
    Step(1);
    EXPECT_EQ(R::OnFocusObject.SubscriberCount(), 0);
    EXPECT_EQ(R::OnChangeGroundHeight.SubscriberCount(), 0);
    EXPECT_EQ(R::OnForcePerspective.SubscriberCount(), 0);
    EXPECT_EQ(R::OnDisableCameraMoves.SubscriberCount(), 0);
    EXPECT_EQ(R::OnSetViewOffset.SubscriberCount(), 0);
    R::OnFocusObject.Invoke(house, true);  // nobody listens: nothing happens
}

TEST_F(TouchCameraControllerTest, ResetReturnsToTheFocusedObjectFromAnywhere) {
    GameObject* house = House();
    ctl->FocusObject(house, false);
    Settle();
    ViewState home = Read(*ctl);
    // An orbit, a pan and a zoom out, so that yaw, pitch, pivot and distance all have something to
    // come back from.
    MouseDrag(0, {500, 300}, {700, 100});
    MouseDrag(1, {500, 300}, {780, 500});
    Input::InjectScroll({0.0f, -6.0f});
    Step(1);
    Settle();
    // Without this the reset could pass simply because the view had never left.
    ASSERT_GT(Distance(ctl->pivot(), home.pivot), 1.0f);
    ctl->ResetView();
    Settle();
    ViewState back = Read(*ctl);
    EXPECT_NEAR(Distance(back.pivot, home.pivot), 0.0f, 1e-3f);
    EXPECT_NEAR(back.distance, home.distance, 1e-2f);
    EXPECT_NEAR(std::fmod(back.yaw - home.yaw + 720.0f, 360.0f), 0.0f, 0.05f);
    EXPECT_NEAR(back.pitch, home.pitch, 0.05f);
}

// A focus asked for while the scene is built, before the window's shape is known, frames the
// object for the screen of the first frame: the narrower side decides, and the object fills the
// asked share of it whichever way the screen is held.
TEST_F(TouchCameraControllerTest, AFocusFillsTheAskedShareOnAnyScreenShape) {
    struct Row {
        const char* name;
        int width, height;
        bool topView;
    };
    const Row rows[] = {
        {"landscape", 1280, 800, false},
        {"portrait", 720, 1280, false},
        {"portrait, from above", 720, 1280, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::Reset();
        Input::SetScreenSize(1280, 720);  // what is known while the scene is built
        GameObject* go = GameObject::Create("Main Camera");
        cam = go->AddComponent<Camera>([](Camera& c) { c.fieldOfView = 45.0f; });
        // These fields are set in the set-up callback, so they hold before the controller's first
        // frame.
        ctl = go->AddComponent<TouchCameraController>([&](TouchCameraController& t) {
            t.focusMargin = 1.1f;
            t.focusFill = 0.7f;
            t.startInTopView = row.topView;
        });
        GameObject* house = House();
        ctl->FocusObject(house, true);
        // The size changes after the focus was asked for and before the first frame, so a framing
        // worked out from 1280 x 720 would fail the checks below.
        Input::SetScreenSize(row.width, row.height);
        Step(1);

        // Starts inside out, so that the first corner replaces both bounds.
        Vector2 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            // The mesh is a cube of side 1, so its local corners are at half a unit: (0.5, 0.5,
            // 0.5) becomes (25, 6, -6) in the world.
            const Vector3 corner = house->transform()->TransformPoint(
                Vector3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
            const Vector2 v(cam->WorldToViewportPoint(corner));
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        const Vector2 share = hi - lo;
        // The larger side has to match focusFill, 0.7, although focusMargin is set to 1.1 as well.
        EXPECT_NEAR(std::max(share.x, share.y), 0.7f, 0.01f);
        const bool narrowerIsWidth = row.width < row.height;
        EXPECT_GT(narrowerIsWidth ? share.x : share.y, narrowerIsWidth ? share.y : share.x)
            << "the narrower side is the one filled";
        EXPECT_GT(std::min(lo.x, lo.y), 0.0f) << "nothing cut";
        EXPECT_LT(std::max(hi.x, hi.y), 1.0f) << "nothing cut";
    }
}

// A screen shift keeps the pivot on the same pixel whatever the zoom and the angles: the middle
// of the part of the window the panels leave free.
TEST_F(TouchCameraControllerTest, AScreenShiftHoldsThePivotOnItsPixelAtEveryZoomAndAngle) {
    ctl->SetScreenShift({100.0f, -50.0f});
    for (bool top : {false, true})
        for (float distance : {8.0f, 40.0f}) {
            SCOPED_TRACE(std::string(top ? "top" : "3d") + " at " + std::to_string(distance));
            ctl->SetTopView(top);
            // Given after the view is chosen, so each of the four rounds ends with the same pivot
            // and its own distance.
            ctl->SetFraming({Vector3(3.0f, 0.0f, -2.0f), distance});
            Settle();
            const Vector3 at = cam->WorldToScreenPoint(Vector3(3.0f, 0.0f, -2.0f));
            // The shift is taken away from the screen's middle: (400, 300) less (100, -50) is
            // (300, 350).
            EXPECT_NEAR(at.x, 400.0f - 100.0f, 0.5f);
            EXPECT_NEAR(at.y, 300.0f + 50.0f, 0.5f);
        }
}

// A restart shows at once the view the controller started with, from wherever the view was
// moved, in the top view and in 3D, and forgets what it framed: a reset then frames nothing.
TEST_F(TouchCameraControllerTest, ARestartShowsTheStartingViewAtOnceAndForgetsTheFocus) {
    for (bool top : {false, true}) {
        SCOPED_TRACE(top ? "top view" : "3D");
        Application::Reset();
        Input::SetScreenSize(800, 600);
        GameObject* go = GameObject::Create("Main Camera");
        cam = go->AddComponent<Camera>();
        ctl = go->AddComponent<TouchCameraController>([&](TouchCameraController& t) {
            t.startInTopView = top;
            t.defaultPivot = {2.0f, 0.0f, 1.0f};
        });
        Step(1);
        const ViewState start = Read(*ctl);
        // The angles of the other view, as first turned to.
        ctl->SetTopView(!top);
        Settle();
        // Kept to compare with at the end: after a restart the other view must show these angles
        // again.
        const ViewState other = Read(*ctl);
        ctl->SetTopView(top);
        Settle();

        // From here on the test piles up what a restart must undo: a focus, drags in the other
        // view, a zoom and a raised ground.
        ctl->FocusObject(House(), true);
        ctl->SetTopView(!top);
        MouseDrag(0, {500, 300}, {700, 100});
        MouseDrag(1, {500, 300}, {780, 500});
        Input::InjectScroll({0.0f, -6.0f});
        ctl->ChangeGroundHeight(3.0f, 0.0f);
        Settle();
        ctl->SetTopView(top);
        // Only two frames, so the turn back is still under way when Restart is called and must be
        // cut short.
        Step(2);

        ctl->Restart();
        // Read without a step in between, because the restart must not wait for a frame or ease
        // into place.
        const ViewState now = Read(*ctl);
        EXPECT_NEAR(Distance(now.pivot, start.pivot), 0.0f, 1e-4f) << "on the ground again";
        EXPECT_FLOAT_EQ(now.distance, start.distance);
        EXPECT_FLOAT_EQ(now.yaw, start.yaw);
        EXPECT_FLOAT_EQ(now.pitch, start.pitch);
        // Motion left over from before the restart would carry the view away again during these
        // frames.
        Settle();
        EXPECT_NEAR(Distance(ctl->pivot(), start.pivot), 0.0f, 1e-4f) << "and it stays there";

        ctl->SetTopView(!top);
        Settle();
        EXPECT_NEAR(ctl->yaw(), other.yaw, 0.05f) << "not the angles it was turned to";
        EXPECT_NEAR(ctl->pitch(), other.pitch, 0.05f);
        ctl->SetTopView(top);
        // Had the focus been kept, this would take the pivot to the house at x = 20, z = -10.
        ctl->ResetView();
        Settle();
        EXPECT_NEAR(Distance(ctl->pivot(), start.pivot), 0.0f, 1e-3f) << "not back on the house";
        EXPECT_NEAR(ctl->distance(), start.distance, 1e-2f);
    }
}
