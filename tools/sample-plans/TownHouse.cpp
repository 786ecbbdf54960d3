#include <string>

#include "tools/sample-plans/SampleHomes.h"
#include "tools/sample-plans/SamplePlanBuilder.h"

namespace Tovrin::Samples {

namespace {
// The stairs and the strip beside them, the same on every storey.
void Stairs(SamplePlanBuilder& b, const std::string& front) {
    b.Room(front, Rect(1.0f, 1.5f, 3.0f, 4.5f));
    b.Room("Stairs", Rect(1.0f, -1.5f, 3.0f, 1.5f));
}

void StairsOpenings(SamplePlanBuilder& b, const std::string& front) {
    b.Opening(front + " stairs", {2.0f, 1.5f}, 1.2f);
    b.Window("Stairs window", {3.0f, 0.0f}, 0.8f, 1.0f, 1.0f);
}

// An upper storey: a front room, a back room and a small bathroom round the landing.
void UpperStorey(SamplePlanBuilder& b, const std::string& id, const std::string& frontRoom,
                 const std::string& backRoom, const std::string& bathroom) {
    b.Floor(id);
    Stairs(b, "Landing");
    b.Room(frontRoom, Rect(-3.0f, 0.0f, 1.0f, 4.5f));
    b.Room(backRoom, Rect(-3.0f, -4.5f, 1.0f, 0.0f));
    b.Room(bathroom, Rect(1.0f, -4.5f, 3.0f, -1.5f));

    StairsOpenings(b, "Landing");
    b.Door(frontRoom + " door", {1.0f, 3.0f}, 0.8f);
    b.Door(backRoom + " door", {1.0f, -0.8f}, 0.8f);
    b.Door(bathroom + " door", {2.0f, -1.5f}, 0.8f);
    b.Window(frontRoom + " window", {-1.0f, 4.5f}, 1.4f, 1.4f, 0.8f);
    b.Window(frontRoom + " side window", {-3.0f, 2.2f}, 1.2f, 1.4f, 0.8f);
    b.Window("Landing window", {2.0f, 4.5f}, 1.0f, 1.2f, 0.9f);
    b.Window(backRoom + " window", {-1.0f, -4.5f}, 1.4f, 1.4f, 0.8f);
    b.Window(backRoom + " side window", {-3.0f, -2.3f}, 1.2f, 1.4f, 0.8f);
    b.Window(bathroom + " window", {2.0f, -4.5f}, 0.6f, 0.8f, 1.4f);
}
}  // namespace

// A narrow end-of-terrace house, 6 m x 9 m on three storeys under a gabled roof: hall, living
// room and kitchen on the ground, bedrooms, a study and two bathrooms above, stairs at the side.
SampleHome TownHouse() {
    SamplePlanBuilder b({2.7f, 2.1f, 0.1f, 0.25f, 0.06f, 0.06f, 0.2f, 0.3f, 0, 2});
    b.Floor("c4a9e2d7-6b31-4f58-8e0c-2d7b5a9f3c01");
    Stairs(b, "Hall");
    b.Room("Living room", Rect(-3.0f, 0.0f, 1.0f, 4.5f));
    b.Room(
        "Kitchen",
        {{-3.0f, -4.5f}, {3.0f, -4.5f}, {3.0f, -1.5f}, {1.0f, -1.5f}, {1.0f, 0.0f}, {-3.0f, 0.0f}});

    b.Door("Front door", {2.0f, 4.5f}, 1.0f);
    StairsOpenings(b, "Hall");
    b.Door("Living room door", {1.0f, 3.0f}, 0.9f);
    b.Opening("Kitchen passage", {2.0f, -1.5f}, 1.0f);
    b.Door("Kitchen door", {-1.0f, 0.0f}, 0.9f);
    b.Door("Garden door", {-1.6f, -4.5f}, 1.6f, true);
    b.Window("Living room window", {-1.0f, 4.5f}, 1.6f, 1.5f, 0.7f);
    b.Window("Living room side window", {-3.0f, 2.2f}, 1.2f, 1.4f, 0.8f);
    b.Window("Kitchen window", {1.5f, -4.5f}, 1.2f, 1.1f, 1.0f);
    b.Window("Kitchen side window", {-3.0f, -2.3f}, 1.2f, 1.1f, 1.0f);
    b.Window("Kitchen east window", {3.0f, -3.0f}, 1.0f, 1.1f, 1.0f);
    b.Outside("Garden", Rect(-3.0f, -12.0f, 3.0f, -4.5f));
    b.Outside("Front garden", Rect(-3.0f, 4.5f, 3.0f, 6.5f));

    UpperStorey(b, "c4a9e2d7-6b31-4f58-8e0c-2d7b5a9f3c02", "Main bedroom", "Bedroom", "Bathroom");
    UpperStorey(b, "c4a9e2d7-6b31-4f58-8e0c-2d7b5a9f3c03", "Bedroom", "Study", "Shower room");
    return {"Town House", b.Plan()};
}

}  // namespace Tovrin::Samples
