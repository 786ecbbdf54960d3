#pragma once

#include "engine/core/Component.h"

namespace Corvane::Designer {

// Placeholder component some scenes carry; it does nothing.
class AppDebugguer : public engine::Behaviour {};

}  // namespace Corvane::Designer
