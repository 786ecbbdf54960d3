#pragma once

namespace Tovrin {

// "GenerateThumbnails": a sun and the generator that, when it starts, renders every catalogue
// module into the built-in pictures "InteriorModuleThumbnails/<module>.png" of the resources
// folder, over the ones there. Builds into the active scene.
void BuildGenerateThumbnailsScene();

}  // namespace Tovrin
