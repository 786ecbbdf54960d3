#pragma once

#include "engine/math/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Canvas;

// Something drawn in its rectangle. Only enabled graphics with raycastTarget set catch
// pointers; their transparency does not matter (a clear image still catches them).
class Graphic : public UIBehaviour {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    Canvas* canvas() const;
    // Whether a pointer at `screen` hits this graphic's own shape (its rectangle).
    virtual bool Raycast(Vector2 screen) const;
    // The colour to draw with: color with the alpha of the canvas groups above it.
    Color DrawColor() const;
};

}  // namespace engine::ui
