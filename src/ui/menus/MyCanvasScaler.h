#pragma once

#include "engine/core/Component.h"

namespace Tovrin {

// Marks the app's scaled canvases in the scenes; it has no behaviour of its own.
class MyCanvasScaler : public engine::Behaviour {};

}  // namespace Tovrin
