/*
 * Pins down the conventions that the engine's vector, quaternion and rounding helpers must keep:
 * rotation signs and order, look rotations, ties in rounding and tiny vectors. Vector results go
 * through ExpectNear, which compares them component by component within a tolerance, while scalars
 * use the test macros directly. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MathTest, RotationsFollowTheLeftHandedYUpConvention) {
    // Turning right (positive y) takes forward to the right.
    ExpectNear(Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    // Pitching down (positive x) takes forward to down.
    ExpectNear(Euler(90, 0, 0) * Vec3::forward, Vec3::down);
    // z is applied first, then x, then y.
    Quaternion q = Euler(30, 40, 50);
    Quaternion manual =
        AngleAxis(40, Vec3::up) * AngleAxis(30, Vec3::right) * AngleAxis(50, Vec3::forward);
    // The angle between them is compared, not the components, because a quaternion and its
    // negation describe the same rotation.
    EXPECT_NEAR(Angle(q, manual), 0.0f, 1e-3f);
    ExpectNear(EulerAngles(q), {30, 40, 50}, 1e-3f);
}

TEST(MathTest, LookRotationMapsForwardAndKeepsUp) {
    struct Row {
        Vector3 forward;
        Vector3 up;
    };
    // {1, 1, 1} is not unit length, {0, 1, 0} is parallel to up, and {0, 0, 0} has no direction
    // and must give no rotation.
    for (Row r : {Row{{1, 0, 0}, Vec3::up}, Row{{0, 0, -1}, Vec3::up}, Row{{1, 1, 1}, Vec3::up},
                  Row{{0, 1, 0}, Vec3::up}, Row{{0, 0, 0}, Vec3::up}}) {
        Quaternion q = LookRotation(r.forward, r.up);
        if (SqrMagnitude(r.forward) == 0) {
            ExpectNear(q * Vec3::forward, Vec3::forward);
            continue;
        }
        ExpectNear(q * Vec3::forward, Normalized(r.forward));
        // When forward is parallel to up, the turned up axis is perpendicular to up, so its dot
        // product cannot be positive.
        if (Magnitude(Cross(r.forward, r.up)) > 1e-3f) {
            EXPECT_GT(Dot(q * Vec3::up, r.up), 0.0f);
        }
    }
}

TEST(MathTest, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Row {
        float in, out;
    };
    for (Row r : {Row{0.5f, 0}, Row{1.5f, 2}, Row{2.5f, 2}, Row{-0.5f, 0}, Row{-1.5f, -2},
                  Row{2.4f, 2}, Row{2.6f, 3}})
        EXPECT_EQ(Mathf::Round(r.in), r.out) << r.in;
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
}

TEST(MathTest, NormalizedIsZeroForTinyVectors) {
    // Plain division by the length would give {1, 0, 0} here.
    ExpectNear(Normalized(Vector3(1e-6f, 0, 0)), Vec3::zero);
    ExpectNear(Normalized(Vector3(0, 3, 4)), {0, 0.6f, 0.8f});
    EXPECT_FLOAT_EQ(SqrMagnitude(Vector3(1, 2, 3)), 14.0f);
}
