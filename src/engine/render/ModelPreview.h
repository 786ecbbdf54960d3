#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/geometry/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Texture2D;

// Renders one object of the scene into a picture, framed on its visible geometry, through a
// camera made for the shot and destroyed after it. The object is drawn where it is (nothing is
// copied), only that object and its children are drawn, lit by the scene's light, without fog.
class ModelPreview {
  public:
    struct Settings {
        int width = 256;
        int height = 256;
        Color background = Color::white();
        bool orthographic = false;
        // Direction the camera looks in, towards the target: (0, -1, 0) looks straight down.
        Vector3 direction{1.0f, -1.0f, 1.0f};
        // Room left around the target, as a fraction of its size in the picture.
        float padding = 0.05f;
        // Vertical field of view of the perspective camera, in degrees.
        float fieldOfView = 60.0f;
        // Called just before and just after the camera draws, for scene changes that only the
        // picture should see.
        std::function<void()> beforeRender;
        std::function<void()> afterRender;
    };

    // World box of the renderers that would be drawn: the target's and its descendants',
    // active and enabled, with a mesh to show. Nothing when there are none.
    static std::optional<Bounds> VisibleBounds(const GameObject& target);

    // The picture, or null when the target has nothing visible or the scene cannot be drawn
    // (then `failure`, if given, gets the reason). The hooks run only when something is drawn.
    static std::shared_ptr<Texture2D> Render(GameObject* target, const Settings& settings,
                                             std::string* failure = nullptr);
};

}  // namespace engine
