#pragma once

namespace Tovrin {

// The scenes of the app in their build order: the start screen (index 0), "FloorMapEditor" (the
// project editor, index 1), "InteriorDesigner" (the furniture of a project) and
// "GenerateThumbnails" (a set-up tool). Adding them again does nothing.
void RegisterAppScenes();

}  // namespace Tovrin
