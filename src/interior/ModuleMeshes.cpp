/*
 * Models the starter furniture in code from painted boxes and cylinders. Each builder works in
 * metres with the back towards -z, the front towards +z and the floor at y 0. Make then measures
 * the result and centres it, so the builders need not be symmetric themselves. The finished list
 * is built once and kept, and the joint positions are worked out from the measured sizes.
 */
#include "interior/ModuleMeshes.h"

#include <limits>

namespace Tovrin {

namespace {

using engine::Color;
using engine::MeshDraft;
using engine::Vector3;

// A box between two corners.
MeshDraft Box(const Vector3& lo, const Vector3& hi, const Color& color) {
    // Expects lo below hi on each axis, as the size is their plain difference. The solid is made
    // around the origin and then moved to the middle of the two corners.
    const Vector3 size = hi - lo;
    return MeshDraft::Hexahedron(size.x, size.y, size.z, false).Move((lo + hi) * 0.5f).Paint(color);
}

// An upright cylinder standing on `base`.
MeshDraft Post(const Vector3& base, float radius, float height, const Color& color) {
    return MeshDraft::Cylinder(radius, 16, height, false)
        .Move(base + Vector3(0.0f, height * 0.5f, 0.0f))
        .Paint(color);
}

// Four square legs under a top of width w and depth d, inset by `inset`.
void Legs(MeshDraft& d, float w, float depth, float height, float side, float inset,
          const Color& color) {
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // The inset is measured to the leg's outer face. For the bed, 0.80 - 0.02 - 0.04 puts
            // the middle at 0.74, and the leg runs from 0.70 to 0.78.
            const float x = sx * (w * 0.5f - inset - side * 0.5f);
            const float z = sz * (depth * 0.5f - inset - side * 0.5f);
            // Legs start on the floor, so `height` has to equal the underside of whatever rests on
            // them, or a gap shows.
            d.Add(Box({x - side * 0.5f, 0.0f, z - side * 0.5f},
                      {x + side * 0.5f, height, z + side * 0.5f}, color));
        }
}

// Materials that more than one piece uses; colours of a single piece are local to its builder.
const Color kOak(0.66f, 0.48f, 0.31f, 1.0f);
const Color kWalnut(0.42f, 0.29f, 0.20f, 1.0f);
const Color kLinen(0.95f, 0.94f, 0.90f, 1.0f);
const Color kPorcelain(0.97f, 0.97f, 0.98f, 1.0f);
const Color kChrome(0.72f, 0.74f, 0.77f, 1.0f);
const Color kDark(0.20f, 0.20f, 0.22f, 1.0f);

MeshDraft Bed() {
    MeshDraft d("Bed");
    const Color duvet(0.40f, 0.56f, 0.74f, 1.0f);
    d.Add(Box({-0.80f, 0.10f, -1.02f}, {0.80f, 0.32f, 1.02f}, kOak));
    Legs(d, 1.60f, 2.04f, 0.10f, 0.08f, 0.02f, kWalnut);
    d.Add(Box({-0.80f, 0.10f, -1.05f}, {0.80f, 1.00f, -0.97f}, kOak));  // headboard
    d.Add(Box({-0.77f, 0.32f, -0.97f}, {0.77f, 0.52f, 1.00f}, kLinen));
    // Starts below the mattress top and is 0.02 wider on each side, so it appears to hang over the
    // edges. It stops short of the pillows, which end at z -0.55.
    d.Add(Box({-0.79f, 0.40f, -0.35f}, {0.79f, 0.56f, 1.02f}, duvet));
    for (float x : {-0.40f, 0.40f})
        d.Add(Box({x - 0.32f, 0.52f, -0.92f}, {x + 0.32f, 0.64f, -0.55f}, kLinen));
    return d;
}

MeshDraft Sofa() {
    MeshDraft d("Sofa");
    const Color fabric(0.36f, 0.50f, 0.52f, 1.0f), cushion(0.42f, 0.57f, 0.59f, 1.0f);
    Legs(d, 2.10f, 0.90f, 0.08f, 0.05f, 0.05f, kWalnut);
    d.Add(Box({-1.05f, 0.08f, -0.45f}, {1.05f, 0.30f, 0.45f}, fabric));
    d.Add(Box({-1.05f, 0.08f, -0.45f}, {1.05f, 0.85f, -0.25f}, fabric));  // back
    // The corners are picked for each side instead of being multiplied by sx, which would swap lo
    // and hi for the left arm.
    for (float sx : {-1.0f, 1.0f})                                        // arms
        d.Add(Box({sx > 0 ? 0.87f : -1.05f, 0.08f, -0.45f}, {sx > 0 ? 1.05f : -0.87f, 0.62f, 0.45f},
                  fabric));
    for (int i = 0; i < 3; ++i) {
        // The 1.74 between the arms is split into three places of 0.58, starting at -0.87, -0.29
        // and 0.29. Taking 0.01 off both ends of each leaves a seam of 0.02 between cushions.
        const float x0 = -0.87f + 0.58f * static_cast<float>(i);
        d.Add(Box({x0 + 0.01f, 0.30f, -0.25f}, {x0 + 0.57f, 0.44f, 0.44f}, cushion));
    }
    return d;
}

MeshDraft Armchair() {
    MeshDraft d("Armchair");
    const Color fabric(0.78f, 0.55f, 0.32f, 1.0f), cushion(0.84f, 0.62f, 0.38f, 1.0f);
    Legs(d, 0.80f, 0.80f, 0.10f, 0.05f, 0.04f, kWalnut);
    d.Add(Box({-0.40f, 0.10f, -0.40f}, {0.40f, 0.32f, 0.40f}, fabric));
    d.Add(Box({-0.40f, 0.10f, -0.40f}, {0.40f, 0.90f, -0.22f}, fabric));  // back
    d.Add(Box({-0.40f, 0.10f, -0.40f}, {-0.26f, 0.60f, 0.40f}, fabric));  // arms
    d.Add(Box({0.26f, 0.10f, -0.40f}, {0.40f, 0.60f, 0.40f}, fabric));
    // Fills the space between the arms and in front of the back, and ends 0.01 behind the front
    // edge.
    d.Add(Box({-0.26f, 0.32f, -0.22f}, {0.26f, 0.45f, 0.39f}, cushion));
    return d;
}

MeshDraft CoffeeTable() {
    MeshDraft d("CoffeeTable");
    d.Add(Box({-0.55f, 0.40f, -0.30f}, {0.55f, 0.44f, 0.30f}, kWalnut));
    Legs(d, 1.10f, 0.60f, 0.40f, 0.05f, 0.03f, kWalnut);
    // The legs' inner faces are at x 0.47 and z 0.22, so the shelf's corners reach into the legs
    // and it does not float.
    d.Add(Box({-0.50f, 0.12f, -0.25f}, {0.50f, 0.14f, 0.25f}, kOak));  // shelf
    return d;
}

MeshDraft Table() {
    MeshDraft d("Table");
    d.Add(Box({-0.80f, 0.71f, -0.45f}, {0.80f, 0.75f, 0.45f}, kOak));
    Legs(d, 1.60f, 0.90f, 0.71f, 0.06f, 0.05f, kOak);
    // Each rail ends 0.01 inside the legs, whose inner faces are at x 0.69, and touches the
    // underside of the top at 0.71.
    d.Add(Box({-0.70f, 0.63f, -0.38f}, {0.70f, 0.71f, -0.36f}, kWalnut));  // rails
    d.Add(Box({-0.70f, 0.63f, 0.36f}, {0.70f, 0.71f, 0.38f}, kWalnut));
    return d;
}

MeshDraft Chair() {
    MeshDraft d("Chair");
    const Color seat(0.80f, 0.42f, 0.30f, 1.0f);
    // With no inset the legs are flush with the seat frame, and the back posts below stand exactly
    // over the rear pair.
    Legs(d, 0.45f, 0.50f, 0.43f, 0.035f, 0.0f, kOak);
    d.Add(Box({-0.225f, 0.43f, -0.25f}, {0.225f, 0.47f, 0.25f}, kOak));
    d.Add(Box({-0.21f, 0.47f, -0.22f}, {0.21f, 0.50f, 0.23f}, seat));
    for (float x : {-0.2075f, 0.2075f})  // back posts
        d.Add(Box({x - 0.0175f, 0.47f, -0.25f}, {x + 0.0175f, 0.90f, -0.215f}, kOak));
    d.Add(Box({-0.225f, 0.68f, -0.25f}, {0.225f, 0.90f, -0.22f}, kOak));
    return d;
}

MeshDraft Wardrobe() {
    MeshDraft d("Wardrobe");
    const Color body(0.93f, 0.91f, 0.87f, 1.0f);
    // The body ends at z 0.29 to leave room for doors 0.01 thick.
    d.Add(Box({-0.50f, 0.06f, -0.30f}, {0.50f, 2.00f, 0.29f}, body));
    d.Add(Box({-0.48f, 0.00f, -0.28f}, {0.48f, 0.06f, 0.26f}, kDark));  // plinth
    for (float sx : {-1.0f, 1.0f}) {
        // Each door keeps 0.005 from the middle and from the side, which leaves a visible slit of
        // 0.01 between the two.
        const float x0 = sx < 0 ? -0.495f : 0.005f, x1 = sx < 0 ? -0.005f : 0.495f;
        d.Add(Box({x0, 0.08f, 0.29f}, {x1, 1.98f, 0.30f}, body));  // doors
        const float hx = sx * 0.04f;
        // The handles stand out to z 0.32 and so count in the measured depth: 0.62, not 0.60.
        d.Add(Box({hx - 0.01f, 0.90f, 0.30f}, {hx + 0.01f, 1.20f, 0.32f}, kChrome));
    }
    return d;
}

MeshDraft KitchenCounter() {
    MeshDraft d("KitchenCounter");
    const Color fronts(0.55f, 0.66f, 0.60f, 1.0f), top(0.30f, 0.30f, 0.32f, 1.0f);
    d.Add(Box({-0.60f, 0.10f, -0.30f}, {0.60f, 0.86f, 0.27f}, fronts));
    // Set back 0.06 from the front of the cabinet.
    d.Add(Box({-0.59f, 0.00f, -0.28f}, {0.59f, 0.10f, 0.21f}, kDark));  // plinth
    d.Add(Box({-0.60f, 0.86f, -0.30f}, {0.60f, 0.90f, 0.30f}, top));
    for (float x : {-0.30f, 0.30f}) {
        d.Add(Box({x - 0.29f, 0.12f, 0.27f}, {x + 0.29f, 0.84f, 0.28f}, fronts));
        // The handles end at z 0.30, level with the worktop's edge, so they add nothing to the
        // measured depth.
        d.Add(Box({x - 0.12f, 0.76f, 0.28f}, {x + 0.12f, 0.78f, 0.30f}, kChrome));
    }
    return d;
}

MeshDraft Bathtub() {
    MeshDraft d("Bathtub");
    const Color water(0.70f, 0.86f, 0.93f, 1.0f);
    d.Add(Box({-0.85f, 0.00f, -0.375f}, {0.85f, 0.14f, 0.375f}, kPorcelain));
    d.Add(Box({-0.85f, 0.14f, -0.375f}, {0.85f, 0.55f, -0.30f}, kPorcelain));  // rims
    d.Add(Box({-0.85f, 0.14f, 0.30f}, {0.85f, 0.55f, 0.375f}, kPorcelain));
    // The end walls fit between the two long ones instead of crossing them at the corners.
    d.Add(Box({-0.85f, 0.14f, -0.30f}, {-0.75f, 0.55f, 0.30f}, kPorcelain));
    d.Add(Box({0.75f, 0.14f, -0.30f}, {0.85f, 0.55f, 0.30f}, kPorcelain));
    // A thin sheet on the bottom that covers the whole inside between the rims.
    d.Add(Box({-0.75f, 0.14f, -0.30f}, {0.75f, 0.15f, 0.30f}, water));
    d.Add(Post({0.78f, 0.55f, -0.34f}, 0.02f, 0.12f, kChrome));  // tap
    return d;
}

MeshDraft Toilet() {
    MeshDraft d("Toilet");
    d.Add(Box({-0.19f, 0.38f, -0.325f}, {0.19f, 0.80f, -0.14f}, kPorcelain));  // cistern
    d.Add(Box({-0.13f, 0.00f, -0.20f}, {0.13f, 0.36f, 0.08f}, kPorcelain));    // pedestal
    // The bowl ends at 0.20 + 0.18 = 0.38, the height at which the seat begins.
    d.Add(Post({0.0f, 0.20f, 0.10f}, 0.18f, 0.18f, kPorcelain));               // bowl
    d.Add(Post({0.0f, 0.38f, 0.10f}, 0.185f, 0.03f, kLinen));                  // seat
    // Bridges the space between the cistern and the round bowl, reaching into both.
    d.Add(Box({-0.17f, 0.20f, -0.20f}, {0.17f, 0.41f, 0.10f}, kPorcelain));
    d.Add(Box({-0.03f, 0.80f, -0.24f}, {0.03f, 0.81f, -0.20f}, kChrome));
    return d;
}

MeshDraft WashBasin() {
    MeshDraft d("WashBasin");
    d.Add(Box({-0.30f, 0.10f, -0.225f}, {0.30f, 0.78f, 0.20f}, kOak));  // vanity
    d.Add(Box({-0.29f, 0.00f, -0.21f}, {0.29f, 0.10f, 0.16f}, kDark));
    // Two fronts, from 0.12 to 0.43 and from 0.46 to 0.77, with 0.03 between them.
    for (float y : {0.12f, 0.46f}) d.Add(Box({-0.29f, y, 0.20f}, {0.29f, y + 0.31f, 0.21f}, kOak));
    d.Add(Box({-0.30f, 0.78f, -0.225f}, {0.30f, 0.80f, 0.225f}, kPorcelain));
    d.Add(Box({-0.30f, 0.80f, -0.225f}, {0.30f, 0.86f, -0.15f}, kPorcelain));  // basin rims
    d.Add(Box({-0.30f, 0.80f, 0.17f}, {0.30f, 0.86f, 0.225f}, kPorcelain));
    d.Add(Box({-0.30f, 0.80f, -0.15f}, {-0.24f, 0.86f, 0.17f}, kPorcelain));
    d.Add(Box({0.24f, 0.80f, -0.15f}, {0.30f, 0.86f, 0.17f}, kPorcelain));
    d.Add(Post({0.0f, 0.86f, -0.19f}, 0.018f, 0.16f, kChrome));  // tap
    // The spout leaves the post just below its top at 1.02 and reaches over the basin, which
    // begins at z -0.15.
    d.Add(Box({-0.012f, 0.99f, -0.19f}, {0.012f, 1.01f, -0.08f}, kChrome));
    return d;
}

MeshDraft Shelf() {
    MeshDraft d("Shelf");
    const Color books[] = {{0.74f, 0.27f, 0.24f, 1.0f},
                           {0.25f, 0.42f, 0.62f, 1.0f},
                           {0.88f, 0.72f, 0.32f, 1.0f},
                           {0.32f, 0.55f, 0.38f, 1.0f}};
    d.Add(Box({-0.40f, 0.0f, -0.15f}, {-0.38f, 1.80f, 0.15f}, kOak));  // sides
    d.Add(Box({0.38f, 0.0f, -0.15f}, {0.40f, 1.80f, 0.15f}, kOak));
    d.Add(Box({-0.38f, 0.0f, -0.15f}, {0.38f, 1.80f, -0.14f}, kWalnut));  // back
    for (int i = 0; i < 5; ++i) {
        // The upper face of each board: 0.04, 0.475, 0.91, 1.345 and 1.78, the last just under the
        // sides' 1.80.
        const float y = 0.04f + 0.435f * static_cast<float>(i);
        d.Add(Box({-0.38f, y - 0.02f, -0.14f}, {0.38f, y, 0.15f}, kOak));
        if (i == 4) break;
        // A row of books on every board but the top.
        float x = -0.36f;
        for (int b = 0; b < 7 && x < 0.30f; ++b) {
            // Widths, heights and colours follow from the two counters, so the shelf looks the
            // same on each run, while adding i shifts the pattern from board to board. On the
            // lowest board the widths go 0.04, 0.05, 0.06 and repeat.
            const float w = 0.04f + 0.01f * static_cast<float>((b + i) % 3);
            // At most 0.31, which fits under the next board, whose underside is 0.415 higher.
            const float h = 0.22f + 0.03f * static_cast<float>((b * 7 + i) % 4);
            d.Add(Box({x, y, -0.12f}, {x + w, y + h, 0.10f}, books[(b + i) % 4]));
            x += w + 0.005f;
        }
    }
    return d;
}

// Measures the draft and sets it on the module's frame: footprint centred, standing on y = 0.
ModuleMesh Make(std::string prefab, std::string title, std::string category, float facingGap,
                MeshDraft draft) {
    // The limits start the wrong way round so that the first vertex sets both. A draft needs at
    // least one vertex for the size to mean anything.
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vector3& v : draft.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // The bed runs from z -1.05 to 1.02, so it moves by 0.015 and then reaches equally far both
    // ways, 1.035.
    draft.Move({-(lo.x + hi.x) * 0.5f, -lo.y, -(lo.z + hi.z) * 0.5f});
    return {std::move(prefab), std::move(title), std::move(category),
            hi - lo,           facingGap,        std::move(draft)};
}

}  // namespace

const std::vector<ModuleMesh>& StarterModules() {
    // Built on the first call and not changed afterwards, so references and pointers into the list
    // stay good until the program ends.
    static const std::vector<ModuleMesh> modules = [] {
        std::vector<ModuleMesh> m;
        m.push_back(Make("Bed", "Bed", "Beds", 0.30f, Bed()));
        m.push_back(Make("Sofa", "Sofa", "Sofas", 0.40f, Sofa()));
        m.push_back(Make("Armchair", "Armchair", "Sofas", 0.40f, Armchair()));
        m.push_back(Make("Table", "Table", "Tables", 0.0f, Table()));
        m.push_back(Make("CoffeeTable", "Coffee table", "Tables", 0.30f, CoffeeTable()));
        // A negative gap puts the front joint inside the chair, 0.25 - 0.12 = 0.13 ahead of its
        // middle. When it meets the table's joint, which is right at the table's edge, the chair
        // goes 0.12 under the top.
        m.push_back(Make("Chair", "Chair", "Chairs", -0.12f, Chair()));
        m.push_back(Make("Wardrobe", "Wardrobe", "Storage", 0.30f, Wardrobe()));
        m.push_back(Make("Shelf", "Shelf", "Storage", 0.30f, Shelf()));
        m.push_back(Make("KitchenCounter", "Kitchen counter", "Kitchen", 0.45f, KitchenCounter()));
        m.push_back(Make("Bathtub", "Bathtub", "Bathroom", 0.30f, Bathtub()));
        m.push_back(Make("Toilet", "Toilet", "Bathroom", 0.30f, Toilet()));
        m.push_back(Make("WashBasin", "Wash basin", "Bathroom", 0.30f, WashBasin()));
        return m;
    }();
    return modules;
}

const ModuleMesh* FindStarterModule(const std::string& prefab) {
    // Compares the exact prefab name, "CoffeeTable" and not the title "Coffee table"; an unknown
    // name gives null.
    for (const ModuleMesh& m : StarterModules())
        if (m.prefab == prefab) return &m;
    return nullptr;
}

// The back corner on the floor in the module's own frame, relative to the centred footprint that
// Make sets up.
Vector3 LeftJointPosition(const ModuleMesh& module) {
    return {-module.size.x * 0.5f, 0.0f, -module.size.z * 0.5f};
}

Vector3 RightJointPosition(const ModuleMesh& module) {
    return {module.size.x * 0.5f, 0.0f, -module.size.z * 0.5f};
}

Vector3 FrontJointPosition(const ModuleMesh& module) {
    return {0.0f, 0.0f, module.size.z * 0.5f + module.facingGap};
}

}  // namespace Tovrin
