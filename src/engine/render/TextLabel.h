#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Which way a label faces.
enum class TextFacing {
    // In its object's local x/y plane, read by a viewer looking along the object's +z. A label
    // turned with Euler(90, 0, 0) lies flat on the ground and reads from above with its text
    // along world x.
    Transform,
    // Always turned towards the camera, upright.
    Billboard,
};

enum class TextAlignment { Left, Center, Right };

// World-space text drawn with the built-in font (DejaVu Sans): lengths like "3.50m" on a plan.
// fontSize is the height of a line in world units (before the object's scale); the text is
// placed about the object's position by `alignment` horizontally and centred vertically.
// Several lines are separated by '\n'.
class TextLabel : public Renderer {
  public:
    std::string text;
    float fontSize = 0.25f;
    Color color = Color::black();
    TextFacing facing = TextFacing::Transform;
    TextAlignment alignment = TextAlignment::Center;
    // A rounded plate under the text, `backingPadding` line heights wider than the text on every
    // side, so that it reads on any ground; no plate while its alpha is 0.
    Color backing{0.0f, 0.0f, 0.0f, 0.0f};
    float backingPadding = 0.25f;

    TextLabel() {
        shadowCastingMode = ShadowCastingMode::Off;
        receiveShadows = false;
    }

    // World box around the text (approximate for billboards).
    Bounds bounds() const override;
    // The text's box in the label's own plane (x along the text, y up), in units of the object
    // before its scale, its plate included; a zero box at the origin for no text or no font.
    void LocalBox(Vector2& min, Vector2& max) const;
};

}  // namespace engine
