/*
 * Works out how much space a label takes. LocalBox lays the text out with the font and widens the
 * result by the plate's margin; bounds turns that flat box into a world box, through the object's
 * matrix or, for billboards, as a cube.
 */
#include "engine/render/TextLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/gl/Font.h"

namespace engine {

Bounds TextLabel::bounds() const {
    const Transform* t = transform();
    Vector2 mn, mx;
    LocalBox(mn, mx);
    if (mn == mx) return Bounds(t->position(), Vector3(0.0f));
    if (facing == TextFacing::Billboard) {
        const Vector3 s = glm::abs(t->lossyScale());
        // Corners (-3, -4) and (3, 4) at scale 2 give r = 10, a cube of side 20.
        const float r = std::max(glm::length(mn), glm::length(mx)) * std::max({s.x, s.y, s.z});
        return Bounds(t->position(), Vector3(r * 2.0f));
    }
    Bounds local;
    local.SetMinMax(Vector3(mn, 0.0f), Vector3(mx, 0.0f));
    return TransformBounds(t->localToWorldMatrix(), local);
}

void TextLabel::LocalBox(Vector2& min, Vector2& max) const {
    min = max = Vector2(0.0f);
    const gl::Font* font = gl::Font::Get();
    if (!font || text.empty()) return;
    std::vector<gl::GlyphQuad> quads;
    font->Layout(text, fontSize, alignment, quads, &min, &max);
    if (backing.a > 0.0f) {
        min -= Vector2(backingPadding * fontSize);
        max += Vector2(backingPadding * fontSize);
    }
}

}  // namespace engine
