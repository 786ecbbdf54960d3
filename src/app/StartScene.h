#pragma once

namespace Tovrin {

// The start screen (the scene of build index 0): the project browser's panel with the app's name,
// "New project", the tabs of the sample catalogue and of the user's projects, and the start
// wizard over it, built into the active scene. It loads the project editor beneath it.
void BuildStartScene();

}  // namespace Tovrin
