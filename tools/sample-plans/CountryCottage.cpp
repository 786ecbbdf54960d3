/*
 * Describes a two-storey house as a series of builder calls and returns the finished plan under
 * its catalogue name. Each floor lists its rooms before its doors, openings and windows, because
 * the builder looks up the wall under each of those among the rooms added so far to the current
 * floor. Coordinates are plan metres, with the house centred on the origin. A position that misses
 * its wall or comes too near a corner makes the builder throw.
 */
#include "tools/sample-plans/SampleHomes.h"
#include "tools/sample-plans/SamplePlanBuilder.h"

namespace Tovrin::Samples {

// A family house on two floors under a gabled roof, 9 m x 7 m: living room and kitchen open to
// the garden, a terrace off the living room; two bedrooms and a bathroom upstairs.
SampleHome CountryCottage() {
    SamplePlanBuilder b({2.6f, 2.1f, 0.1f, 0.25f, 0.06f, 0.06f, 0.2f, 0.4f, 0, 2});
    b.Floor("e7b3c5a2-9f14-4d6e-b820-4a1c7e5d9b01");
    b.Room("Living room", Rect(-4.5f, -3.5f, 0.5f, 1.0f));
    b.Room("Kitchen", Rect(0.5f, -3.5f, 4.5f, 1.0f));
    b.Room("Stairs", Rect(-4.5f, 1.0f, -2.5f, 3.5f));
    b.Room("Hall", Rect(-2.5f, 1.0f, 1.5f, 3.5f));
    b.Room("WC", Rect(1.5f, 1.0f, 3.0f, 3.5f));
    b.Room("Utility room", Rect(3.0f, 1.0f, 4.5f, 3.5f));

    b.Door("Front door", {-0.5f, 3.5f}, 1.0f);
    // Stairs and hall share this wall, as an opening must join two rooms. It runs from 1.0 to 3.5,
    // so 2.25 is its middle.
    b.Opening("Hall stairs", {-2.5f, 2.25f}, 1.0f);
    b.Door("Living room door", {-1.0f, 1.0f}, 0.9f);
    b.Opening("Kitchen passage", {0.5f, -1.2f}, 1.4f);
    b.Door("WC door", {1.5f, 2.25f}, 0.8f);
    b.Door("Utility room door", {3.75f, 1.0f}, 0.8f);
    b.Door("Terrace door", {-4.5f, -1.2f}, 1.6f, true);

    b.Window("Living room window", {-2.0f, -3.5f}, 2.0f, 1.4f, 0.7f);
    b.Window("Kitchen window", {2.5f, -3.5f}, 1.4f, 1.1f, 1.0f);
    b.Window("Kitchen side window", {4.5f, -1.2f}, 1.2f, 1.1f, 1.0f);
    b.Window("Hall window", {0.8f, 3.5f}, 0.6f, 1.0f, 1.0f);
    b.Window("Stairs window", {-4.5f, 2.25f}, 0.8f, 1.0f, 1.2f);
    b.Window("WC window", {2.25f, 3.5f}, 0.5f, 0.6f, 1.5f);
    b.Window("Utility room window", {3.75f, 3.5f}, 0.6f, 0.6f, 1.4f);

    // Outside areas are not among the rooms the builder searches, so the terrace door above counts
    // as being on the living room's wall alone.
    b.Outside("Terrace", Rect(-8.0f, -3.5f, -4.5f, 1.0f));
    b.Outside("Garden", Rect(-8.0f, -10.0f, 8.0f, -3.5f));

    // From here on, walls are looked up among the upstairs rooms only, so this floor has to list
    // all of its own.
    b.Floor("e7b3c5a2-9f14-4d6e-b820-4a1c7e5d9b02");
    b.Room("Main bedroom", Rect(-4.5f, -3.5f, 0.0f, 1.0f));
    b.Room("Bedroom", Rect(0.0f, -3.5f, 4.5f, 1.0f));
    // The same rectangle as on the ground floor, which keeps the stairs above one another.
    b.Room("Stairs", Rect(-4.5f, 1.0f, -2.5f, 3.5f));
    b.Room("Landing", Rect(-2.5f, 1.0f, 1.5f, 3.5f));
    b.Room("Bathroom", Rect(1.5f, 1.0f, 4.5f, 3.5f));

    b.Opening("Landing stairs", {-2.5f, 2.25f}, 1.0f);
    b.Door("Main bedroom door", {-1.2f, 1.0f}, 0.8f);
    // Corners of both adjoining rooms count: the landing's at x 1.5 is 0.7 m away, and a 0.8 m
    // door needs 0.4 + 0.15 = 0.55 m.
    b.Door("Bedroom door", {0.8f, 1.0f}, 0.8f);
    b.Door("Bathroom door", {1.5f, 2.25f}, 0.8f);
    b.Window("Main bedroom window", {-2.2f, -3.5f}, 1.4f, 1.3f, 0.8f);
    b.Window("Main bedroom side window", {-4.5f, -1.2f}, 1.2f, 1.3f, 0.8f);
    b.Window("Bedroom window", {2.2f, -3.5f}, 1.4f, 1.3f, 0.8f);
    b.Window("Bedroom side window", {4.5f, -1.2f}, 1.2f, 1.3f, 0.8f);
    b.Window("Bathroom window", {3.0f, 3.5f}, 0.8f, 0.8f, 1.2f);
    b.Window("Landing window", {-0.5f, 3.5f}, 1.0f, 1.2f, 0.9f);
    b.Window("Stairs window", {-4.5f, 2.25f}, 0.8f, 1.0f, 1.2f);
    return {"Country Cottage", b.Plan()};
}

}  // namespace Tovrin::Samples
