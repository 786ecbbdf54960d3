/*
 * Describes a one-floor L-shaped house as a series of builder calls and returns the plan under its
 * catalogue name. The rooms come first, since the builder finds the wall for every door, opening
 * and window among them and throws if the position does not suit. Neighbouring rooms repeat the
 * same edge coordinates, and that is what makes a wall shared between them.
 */
#include "tools/sample-plans/SampleHomes.h"
#include "tools/sample-plans/SamplePlanBuilder.h"

namespace Tovrin::Samples {

// A single-storey L under a hipped roof: living, dining room and kitchen on the garden side
// round a terrace, three bedrooms and a bathroom along a hall to the north.
SampleHome GardenBungalow() {
    SamplePlanBuilder b({2.7f, 2.1f, 0.1f, 0.25f, 0.06f, 0.06f, 0.2f, 0.5f, 0, 1});
    b.Floor("8d2f4a61-3c7e-4b09-a5d8-1e6f9c2b7a01");
    b.Room("Kitchen", Rect(-6.0f, 0.0f, -2.0f, 4.0f));
    b.Room("Dining room", Rect(-2.0f, 0.0f, 1.0f, 4.0f));
    // Reaching down to z -3 while its neighbours stop at 0, this room forms the short arm of the
    // L.
    b.Room("Living room", Rect(1.0f, -3.0f, 6.0f, 4.0f));
    b.Room("Hall", Rect(-6.0f, 4.0f, 6.0f, 5.5f));
    b.Room("Main bedroom", Rect(-6.0f, 5.5f, -2.0f, 9.0f));
    b.Room("Bathroom", Rect(-2.0f, 5.5f, 0.5f, 9.0f));
    b.Room("Bedroom", Rect(0.5f, 5.5f, 3.5f, 9.0f));
    b.Room("Study", Rect(3.5f, 5.5f, 6.0f, 9.0f));

    // The hall's end wall is 1.5 m long, so its middle is 0.75 m from either corner. A door 1.0 m
    // wide needs 0.65 m; one of 1.3 m would need 0.8 m and be refused.
    b.Door("Front door", {-6.0f, 4.75f}, 1.0f);
    b.Door("Kitchen door", {-4.0f, 4.0f}, 0.8f);
    b.Opening("Dining room passage", {-0.5f, 4.0f}, 1.4f);
    b.Opening("Kitchen passage", {-2.0f, 2.0f}, 1.2f);
    b.Door("Living room door", {2.5f, 4.0f}, 0.9f);
    b.Opening("Living room passage", {1.0f, 2.0f}, 1.6f);
    b.Door("Main bedroom door", {-3.0f, 5.5f}, 0.8f);
    b.Door("Bathroom door", {-0.8f, 5.5f}, 0.8f);
    b.Door("Bedroom door", {1.5f, 5.5f}, 0.8f);
    b.Door("Study door", {4.6f, 5.5f}, 0.8f);
    b.Door("Terrace door", {-0.5f, 0.0f}, 1.6f, true);
    b.Door("Garden door", {3.5f, -3.0f}, 1.6f, true);

    b.Window("Kitchen window", {-4.0f, 0.0f}, 1.4f, 1.1f, 1.0f);
    b.Window("Kitchen side window", {-6.0f, 2.0f}, 1.2f, 1.1f, 1.0f);
    // The same wall line as the living room passage, but below z 0 no other room touches it. A
    // window is accepted there, while at z 2 the dining room would make it an inner wall.
    b.Window("Living room terrace window", {1.0f, -1.5f}, 1.2f, 1.4f, 0.7f);
    b.Window("Living room east window", {6.0f, -1.0f}, 1.6f, 1.4f, 0.7f);
    b.Window("Living room north-east window", {6.0f, 2.2f}, 1.6f, 1.4f, 0.7f);
    b.Window("Hall window", {6.0f, 4.75f}, 0.8f, 1.0f, 1.0f);
    b.Window("Main bedroom window", {-4.0f, 9.0f}, 1.4f, 1.3f, 0.8f);
    b.Window("Main bedroom side window", {-6.0f, 7.25f}, 1.2f, 1.3f, 0.8f);
    b.Window("Bathroom window", {-0.75f, 9.0f}, 0.6f, 0.6f, 1.5f);
    b.Window("Bedroom window", {2.0f, 9.0f}, 1.4f, 1.3f, 0.8f);
    b.Window("Study window", {4.75f, 9.0f}, 1.2f, 1.3f, 0.8f);
    b.Window("Study side window", {6.0f, 7.25f}, 1.0f, 1.3f, 0.8f);

    b.Outside("Terrace", Rect(-6.0f, -3.0f, 1.0f, 0.0f));
    // Not a rectangle, because its edge steps round the house and the terrace: up the living
    // room's east side, along z -3, and up the terrace's west side to z 0.
    b.Outside("Garden", {{-9.0f, -11.0f},
                         {10.0f, -11.0f},
                         {10.0f, 4.0f},
                         {6.0f, 4.0f},
                         {6.0f, -3.0f},
                         {-6.0f, -3.0f},
                         {-6.0f, 0.0f},
                         {-9.0f, 0.0f}});
    return {"Garden Bungalow", b.Plan()};
}

}  // namespace Tovrin::Samples
