/*
 * Reduces a material to the colour, picture and tiling that model formats can hold, starting from
 * the default grey so that a null material needs no case of its own in the writers.
 */
#include "engine/export/ExportSurface.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

float ExportSurface::LinearFromSrgb(float c) {
    c = Mathf::Clamp01(c);
    // The sRGB curve is a straight line near black and a power above it: 0.5 becomes about 0.214.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

ExportSurface ExportSurface::Of(const Material* material) {
    ExportSurface s;
    s.name = "Default";
    s.linearColor = {LinearFromSrgb(0.8f), LinearFromSrgb(0.8f), LinearFromSrgb(0.8f), 1.0f};
    if (!material) return s;
    s.name = material->name.empty() ? "Material" : material->name;
    const Color c = material->color;
    // Alpha is coverage, not light, so it is clamped but not converted.
    s.linearColor = {LinearFromSrgb(c.r), LinearFromSrgb(c.g), LinearFromSrgb(c.b),
                     Mathf::Clamp01(c.a)};
    s.transparent = material->transparent();
    // The same picture and tiling the renderer picks: the wall picker's "_BaseMap" first.
    s.texture = material->GetTexture("_BaseMap");
    if (!s.texture) s.texture = material->mainTexture();
    // A picture without pixels counts as none.
    if (s.texture && (s.texture->width() == 0 || s.texture->height() == 0)) s.texture = nullptr;
    const char* slot =
        material->HasTexture(Material::MainTexture) ? Material::MainTexture : "_BaseMap";
    s.scale = material->GetTextureScale(slot);
    s.offset = material->GetTextureOffset(slot);
    return s;
}

}  // namespace engine
