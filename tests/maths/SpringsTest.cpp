/*
 * Steps springs frame by frame toward a target and pins down how they move, when they land and
 * when they report completion. Springs::Update has no time argument and works from
 * engine::Time::deltaTime, so the tests set that first; the Track methods are handed the step. A
 * state object carries value, velocity and completion between calls, so the order of calls on it
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "maths/ColorExt.h"
#include "maths/Springs.h"

using namespace Corvane::Maths;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

float AngleDeg(const Quaternion& a, const Quaternion& b) {
    return Springs::AngleBetween(a, b);
}
}  // namespace

TEST(SpringsTest, HalfLifeBelowEpsilonJumpsAndZeroFrequencyHolds) {
    engine::Time::deltaTime = kFrame;
    for (float halfLife : {0.0f, 0.0009f, -1.0f}) {
        Springs s;
        s.halfLife = halfLife;
        // A velocity left at 3 would carry the value off the target on the next frame, so the jump
        // has to clear it too.
        FloatSpring f{0.2f, 3.0f};
        EXPECT_EQ(s.Update(f, 5.0f), 5.0f) << halfLife;
        EXPECT_EQ(f.Velocity, 0.0f) << halfLife;
        Vector3Spring v{Vector3(1, 2, 3), Vector3(4, 5, 6)};
        EXPECT_EQ(s.Update(v, Vector3(-1, 0, 7)), Vector3(-1, 0, 7)) << halfLife;
        EXPECT_EQ(v.Velocity, Vector3(0.0f)) << halfLife;
    }
    Springs atEpsilon;
    atEpsilon.halfLife = MathUtil::Epsilon;  // the threshold itself still springs
    FloatSpring f;
    EXPECT_LT(atEpsilon.Update(f, 1.0f), 1.0f);

    // Too low a frequency leaves the value at 0.5 rather than jumping to 1, yet still clears the
    // velocity.
    FloatSpring still{0.5f, 2.0f};
    EXPECT_EQ(still.TrackDampingRatio(1.0f, 0.0009f, 1.0f, kFrame), 0.5f);
    EXPECT_EQ(still.Velocity, 0.0f);
}

TEST(SpringsTest, RisesToTargetWithoutOvershootThenSnapsAndCompletes) {
    engine::Time::deltaTime = kFrame;
    Springs s;
    FloatSpring f;
    int completions = 0, completedAt = 0, within = 0, exact = 0;
    float previous = 0.0f;
    // Steps count from 1 so that 0 can mean "not yet" in within, exact and completedAt.
    for (int step = 1; step <= 240; ++step) {
        float v = s.Update(f, 1.0f, [&] { ++completions, completedAt = step; });
        ASSERT_GE(v, previous) << step;
        ASSERT_LE(v, 1.0f) << step;
        if (!within && 1.0f - v <= 0.001f) within = step;
        if (!exact && v == 1.0f) exact = step;
        if (exact) {
            ASSERT_EQ(v, 1.0f) << "left the target at step " << step;
        }
        previous = v;
    }
    // About 1.4 s to come within 0.001, about 1.7 s to sit exactly on the target.
    EXPECT_GE(within, 82);
    EXPECT_LE(within, 86);
    EXPECT_GE(exact, 101);
    EXPECT_LE(exact, 105);
    EXPECT_EQ(completions, 1) << "completion distance 0 is reached by the snap, once";
    EXPECT_EQ(completedAt, exact);
    EXPECT_TRUE(f.Completed());
}

TEST(SpringsTest, VectorSpringsStepPerComponentButSnapOnLengths) {
    engine::Time::deltaTime = kFrame;
    Springs s;
    FloatSpring f;
    Vector3Spring axis, diagonal;
    Vector4Spring four;
    int floatSnap = 0, diagonalSnap = 0;
    for (int step = 1; step <= 240; ++step) {
        float fv = s.Update(f, 1.0f);
        Vector3 a = s.Update(axis, Vector3(0, 1, 0));
        Vector3 d = s.Update(diagonal, Vector3(1, 1, 1));
        Vector4 q = s.Update(four, Vector4(0, 0, 0, 1));
        // With a single moving component the vector's length is that component's distance, so even
        // the snap falls on the same step as the float's.
        ASSERT_EQ(a.y, fv) << step;
        ASSERT_EQ(q.w, fv) << step;
        if (!floatSnap && fv == 1.0f) floatSnap = step;
        if (!diagonalSnap && d == Vector3(1, 1, 1)) diagonalSnap = step;
        // Comparable only until the float snaps to 1, as the diagonal is then still on its way: an
        // error of 0.0008 in each component is a length of about 0.0014.
        if (fv < 1.0f) {
            ASSERT_EQ(d.x, fv) << step;
        }
    }
    // Three components each within the threshold are not yet a length within it.
    EXPECT_GT(diagonalSnap, floatSnap);
}

TEST(SpringsTest, FloatSnapUsesSignedVelocity) {
    struct Row {
        float value, velocity;
        bool floatSnaps;
    };
    // At -5 the first row is rushing through the target, but a signed test counts any negative
    // velocity as small. One frame at that speed covers up to 0.083, so the snap must be judged on
    // the incoming state, before the step.
    for (Row r : {Row{1.0005f, -5.0f, true}, Row{0.9995f, 5.0f, false}, Row{0.9995f, 0.0f, true},
                  Row{1.01f, -5.0f, false}}) {
        FloatSpring f{r.value, r.velocity};
        float v = f.TrackExponential(1.0f, 0.1f, kFrame);
        EXPECT_EQ(v == 1.0f && f.Velocity == 0.0f, r.floatSnaps) << r.value << " " << r.velocity;
        // A vector with the same state only snaps when its speed is small too.
        Vector3Spring vs{Vector3(r.value, 0, 0), Vector3(r.velocity, 0, 0)};
        vs.TrackExponential(Vector3(1, 0, 0), 0.1f, kFrame);
        EXPECT_EQ(vs.Value == Vector3(1, 0, 0), r.floatSnaps && std::fabs(r.velocity) < 0.001f)
            << r.value << " " << r.velocity;
    }
}

TEST(SpringsTest, CompletionRunsOnceWhenWithinDistanceAndAgainAfterLeaving) {
    engine::Time::deltaTime = kFrame;
    Springs s;
    FloatSpring atTarget{2.0f, 0.0f};
    int runs = 0;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Update(atTarget, 2.0f, [&] { ++runs; }), 2.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(atTarget.Completed());
    s.Update(atTarget, 3.0f, {});  // no handler is fine
    EXPECT_FALSE(atTarget.Completed());

    s.distanceFromTargetToComplete = 0.05f;
    FloatSpring f;
    std::vector<float> values;
    int ranAt = -1;
    for (int step = 0; step < 120; ++step) {
        // The handler runs before push_back stores the value, so values[ranAt] belongs to the step
        // that completed.
        values.push_back(s.Update(f, 1.0f, [&] {
            EXPECT_EQ(ranAt, -1) << "handler ran twice";
            ranAt = step;
        }));
    }
    ASSERT_GT(ranAt, 0);
    EXPECT_LE(1.0f - values[ranAt], 0.05f);
    EXPECT_GT(1.0f - values[ranAt - 1], 0.05f);
}

TEST(SpringsTest, RotationSpringTakesTheShortWayAndIgnoresSign) {
    engine::Time::deltaTime = kFrame;
    Springs s;
    Quaternion q = engine::AngleAxis(70.0f, Vector3(1, 2, 0));
    QuaternionSpring same{QuaternionSpring::ToVector4(q)};
    int runs = 0;
    for (int i = 0; i < 10; ++i) {
        // q and -q are the same rotation, but their components lie far apart; without matching
        // signs the spring would swing away and back.
        Quaternion r = s.Update(same, -q, [&] { ++runs; });
        EXPECT_LT(AngleDeg(r, q), 1e-3f);
    }
    EXPECT_EQ(same.ValueVec, QuaternionSpring::ToVector4(q));
    EXPECT_EQ(same.VelocityVec, Vector4(0.0f));
    EXPECT_EQ(runs, 1);

    // From identity to the negated form of a 90 degree turn: the angle only shrinks, every value
    // is a unit rotation, and it ends exactly on the target.
    QuaternionSpring turn{QuaternionSpring::ToVector4(engine::QuatIdentity())};
    Quaternion target = -engine::AngleAxis(90.0f, engine::Vec3::up);
    // 90 is the whole angle at the start; going the long way round would first grow past it and
    // fail the check.
    float previous = 90.0f;
    Quaternion r;
    for (int step = 0; step < 180; ++step) {
        r = s.Update(turn, target);
        ASSERT_NEAR(glm::length(r), 1.0f, 1e-5f) << step;
        float a = AngleDeg(r, target);
        ASSERT_LE(a, previous + 1e-4f) << step;
        previous = a;
    }
    EXPECT_EQ(previous, 0.0f);
    EXPECT_TRUE(turn.Completed());

    // A fresh state is all zeros; its first value is still a rotation.
    QuaternionSpring fresh;
    EXPECT_NEAR(glm::length(s.Update(fresh, q)), 1.0f, 1e-5f);
    // Four zeros have no direction to normalise, and a step of 0 s adds nothing to them, so
    // identity has to stand in.
    QuaternionSpring zero;
    EXPECT_EQ(zero.TrackExponential(q, 0.1f, 0.0f), engine::QuatIdentity());
}

TEST(SpringsTest, ColorExtRoundTrip) {
    for (engine::Color c : {engine::Color::clear(), engine::Color(0.1f, 0.25f, 0.7f, 0.333f),
                            engine::Color(-1.0f, 2.5f, 1e-7f, 1.0f)}) {
        // The values outside 0 to 1 show that nothing is clamped, and 0.1 that nothing is rounded
        // to bytes, since 0.1 of 255 is 25.5.
        Vector4 v = ColorExt::ToVector4(c);
        EXPECT_EQ(v, Vector4(c.r, c.g, c.b, c.a));
        EXPECT_EQ(ColorExt::ToColor(v), c);
    }
}
