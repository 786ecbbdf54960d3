#pragma once

namespace Tovrin {

// The start screen (the scene of build index 0): the app's name, "New project", the user's
// projects and the sample catalogue, built into the active scene.
void BuildStartScene();

}  // namespace Tovrin
