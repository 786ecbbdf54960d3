#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UITypes.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// A texture drawn as it is (thumbnails, previews), with the part of it shown given in uvRect.
class RawImage final : public Graphic {
  public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
