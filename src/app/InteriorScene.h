#pragma once

namespace Tovrin {

// The interior designer ("InteriorDesigner"): one floor of the project that InteriorRequest
// names, built from its saved file without a roof, under an orbiting camera; the furniture
// catalogue beside it, whose cards put a module on a free spot of the floor near where the camera
// looks; the project's furniture on that floor as it was saved; a top bar with the project's
// name, "Back" and "Save", and under it the actions on the selected module. Without a saved project
// it says so and offers "Back" only. Builds into the active scene, its components awake at once.
void BuildInteriorScene();

}  // namespace Tovrin
