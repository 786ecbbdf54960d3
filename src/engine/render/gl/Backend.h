#pragma once

#include <memory>

namespace engine {
class Camera;
class GameObject;
class Texture2D;
}  // namespace engine

namespace engine::gl {

// Offscreen rendering of one camera (GL-free declaration for Camera.cpp).
std::shared_ptr<Texture2D> RenderCameraToTexture(Camera& cam, int width, int height,
                                                 const GameObject* onlyUnder);

}  // namespace engine::gl
