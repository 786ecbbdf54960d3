#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips its subtree to its own rectangle: what lies outside is neither drawn nor hit (the
// viewport of a scroll view).
class RectMask2D final : public Behaviour {};

}  // namespace engine::ui
