/*
 * Checks the starter set of furniture against a table of hand-written sizes. For each row the
 * module is looked up by its prefab name and its bounding box is measured from the draft's
 * vertices. The stored size and the joint positions are then held against that box.
 */
#include <gtest/gtest.h>

#include <set>

#include "interior/ModuleMeshes.h"

using namespace Tovrin;
using engine::Vector3;

namespace {

struct Expected {
    const char* prefab;
    // Real-world sizes in metres: width, height, depth, each within 10 %.
    Vector3 size;
};

const Expected kSizes[] = {
    {"Bed", {1.60f, 1.00f, 2.05f}},
    {"Sofa", {2.10f, 0.85f, 0.90f}},
    {"Armchair", {0.80f, 0.90f, 0.80f}},
    {"Table", {1.60f, 0.75f, 0.90f}},
    {"CoffeeTable", {1.10f, 0.44f, 0.60f}},
    {"Chair", {0.45f, 0.90f, 0.50f}},
    {"Wardrobe", {1.00f, 2.00f, 0.62f}},
    {"Shelf", {0.80f, 1.80f, 0.30f}},
    {"KitchenCounter", {1.20f, 0.90f, 0.60f}},
    {"Bathtub", {1.70f, 0.67f, 0.75f}},
    {"Toilet", {0.38f, 0.81f, 0.65f}},
    {"WashBasin", {0.60f, 1.01f, 0.45f}},
};

}  // namespace

// Every module of the starter set stands on the floor around its origin in its real size, its
// back joints on the back corners and its facing joint in the middle of its front.
TEST(ModuleMeshes, StarterModulesStandOnTheFloorInTheirRealSizes) {
    // Rows are looked up one by one, so without this count a module added to the set but not to
    // the table would go unnoticed.
    ASSERT_EQ(StarterModules().size(), std::size(kSizes));
    std::set<std::string> titles;
    for (const Expected& e : kSizes) {
        SCOPED_TRACE(e.prefab);
        const ModuleMesh* m = FindStarterModule(e.prefab);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(titles.insert(m->title).second) << "titles name one card each";
        ASSERT_FALSE(m->draft.empty());
        // The box starts inside out, so the first vertex replaces both corners.
        Vector3 lo(1e9f), hi(-1e9f);
        for (const Vector3& v : m->draft.vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        EXPECT_NEAR(lo.y, 0.0f, 1e-5f) << "stands on the floor";
        EXPECT_NEAR(lo.x + hi.x, 0.0f, 1e-5f) << "footprint centred";
        EXPECT_NEAR(lo.z + hi.z, 0.0f, 1e-5f) << "footprint centred";
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(m->size[axis], hi[axis] - lo[axis], 1e-5f);
            // The tolerance scales with the side: a bed 1.60 wide may measure 1.44 to 1.76.
            EXPECT_NEAR(m->size[axis], e.size[axis], e.size[axis] * 0.1f) << "axis " << axis;
        }
        // Compared exactly, so the joints must come out as the very floats of the box; the back is
        // the low z side.
        EXPECT_EQ(LeftJointPosition(*m), Vector3(lo.x, 0.0f, lo.z)) << "left back corner";
        EXPECT_EQ(RightJointPosition(*m), Vector3(hi.x, 0.0f, lo.z)) << "right back corner";
        const Vector3 front = FrontJointPosition(*m);
        EXPECT_EQ(front.x, 0.0f);
        EXPECT_NEAR(front.z, hi.z + m->facingGap, 1e-5f);
        std::set<std::tuple<float, float, float>> colours;
        for (const auto& c : m->draft.colors) colours.insert({c.r, c.g, c.b});
        EXPECT_GE(colours.size(), 2u) << "painted in more than one colour";
    }
    EXPECT_EQ(FindStarterModule("Piano"), nullptr);
}
