#pragma once

namespace Tovrin {

// Registers every template the app's scenes are made from; once, before the first scene.
void RegisterAppTemplates();

}  // namespace Tovrin
