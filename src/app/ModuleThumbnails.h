#pragma once

#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

namespace Tovrin {

// The pictures of the catalogue cards. Each is the built-in picture "InteriorModuleThumbnails/"
// + module (made by the "GenerateThumbnails" scene); a module without one is rendered from its
// template once and kept in the private "Thumbnails" folder as "Module_" + module + ".png".
// Null when there is neither and the module cannot be drawn.
std::shared_ptr<engine::Texture2D> ModuleThumbnail(const std::string& prefab);

}  // namespace Tovrin
