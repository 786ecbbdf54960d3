#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class Texture2D;

// Surface settings of a renderer. Shared: renderers hold std::shared_ptr<Material>, so changing a
// shared material changes every object that uses it; copy it (std::make_shared<Material>(*m))
// for a private one.
class Material {
  public:
    // Fade: drawn as Opaque while the colour's alpha is 1 and blended as Transparent below it,
    // so that a material can be faded out and back without a different look at full opacity.
    enum class RenderMode { Opaque, Transparent, Fade };

    struct TextureSlot {
        std::shared_ptr<Texture2D> texture;
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset{0.0f, 0.0f};
    };

    static constexpr const char* MainTexture = "_MainTex";

    std::string name;
    Color color = Color::white();
    RenderMode renderMode = RenderMode::Opaque;
    // Per texture property name ("_MainTex", "_BaseMap", "_BumpMap", ...).
    std::map<std::string, TextureSlot> textures;

    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    bool HasTexture(const std::string& property) const { return textures.count(property) > 0; }
    // Null when the property has no texture.
    std::shared_ptr<Texture2D> GetTexture(const std::string& property) const {
        auto it = textures.find(property);
        return it == textures.end() ? nullptr : it->second.texture;
    }
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
        textures[property].texture = std::move(texture);
    }
    // Scale (1, 1) and offset (0, 0) for a property never set.
    Vector2 GetTextureScale(const std::string& property) const {
        auto it = textures.find(property);
        return it == textures.end() ? Vector2(1.0f) : it->second.scale;
    }
    void SetTextureScale(const std::string& property, const Vector2& scale) {
        textures[property].scale = scale;
    }
    Vector2 GetTextureOffset(const std::string& property) const {
        auto it = textures.find(property);
        return it == textures.end() ? Vector2(0.0f) : it->second.offset;
    }
    void SetTextureOffset(const std::string& property, const Vector2& offset) {
        textures[property].offset = offset;
    }

    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(MainTexture); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture(MainTexture, std::move(t)); }
    Vector2 mainTextureScale() const { return GetTextureScale(MainTexture); }
    void SetMainTextureScale(const Vector2& s) { SetTextureScale(MainTexture, s); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexture); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset(MainTexture, o); }

    bool transparent() const {
        return renderMode == RenderMode::Transparent ||
               (renderMode == RenderMode::Fade && color.a < 1.0f);
    }
    // Nothing of it shows: a blended material at alpha 0.
    bool invisible() const { return transparent() && color.a <= 0.0f; }
    // Whether its surfaces throw shadows: a fading one stops halfway through its fade, as a
    // dithered shadow would.
    bool castsShadows() const {
        if (renderMode == RenderMode::Fade) return color.a >= 0.5f;
        return !invisible();
    }
};

}  // namespace engine
