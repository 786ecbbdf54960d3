#include "engine/core/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++) {}

Object::~Object() {
    if (anchor_) anchor_->object = nullptr;
}

}  // namespace engine
