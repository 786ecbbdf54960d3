#include "tools/sample-plans/SampleHomes.h"
#include "tools/sample-plans/SamplePlanBuilder.h"

namespace Tovrin::Samples {

// One room to live and sleep in, a kitchen, a shower room, a dressing room and a small hall,
// 8 m x 6 m under a flat roof, with a balcony to the south.
SampleHome StudioFlat() {
    SamplePlanBuilder b({2.6f, 2.1f, 0.1f, 0.2f, 0.06f, 0.06f, 0.2f, 0.3f, 0, 0});
    b.Floor("5b1e7c40-2d8f-4a6b-9e13-7c0a4f2d1e01");
    b.Room("Living room", Rect(-4.0f, -3.0f, 1.5f, 1.5f));
    b.Room("Kitchen", Rect(1.5f, -3.0f, 4.0f, 0.5f));
    b.Room("Bathroom", Rect(1.5f, 0.5f, 4.0f, 3.0f));
    b.Room("Hall", Rect(-1.0f, 1.5f, 1.5f, 3.0f));
    b.Room("Dressing room", Rect(-4.0f, 1.5f, -1.0f, 3.0f));

    b.Door("Front door", {0.3f, 3.0f}, 1.0f);
    b.Door("Living room door", {0.3f, 1.5f}, 0.9f);
    b.Door("Bathroom door", {1.5f, 2.2f}, 0.8f);
    b.Door("Dressing room door", {-2.5f, 1.5f}, 0.8f);
    b.Opening("Kitchen passage", {1.5f, -1.3f}, 1.4f);
    b.Door("Balcony door", {-2.6f, -3.0f}, 1.6f, true);

    b.Window("Living room window", {-0.2f, -3.0f}, 1.6f, 1.4f, 0.8f);
    b.Window("Living room side window", {-4.0f, -0.8f}, 1.4f, 1.4f, 0.8f);
    b.Window("Kitchen window", {2.8f, -3.0f}, 1.2f, 1.1f, 1.1f);
    b.Window("Kitchen side window", {4.0f, -1.3f}, 1.0f, 1.1f, 1.1f);
    b.Window("Bathroom window", {4.0f, 1.8f}, 0.6f, 0.6f, 1.5f);
    b.Window("Dressing room window", {-4.0f, 2.3f}, 0.6f, 0.6f, 1.5f);

    b.Outside("Balcony", Rect(-4.0f, -4.5f, 1.5f, -3.0f));
    return {"Studio Flat", b.Plan()};
}

}  // namespace Tovrin::Samples
