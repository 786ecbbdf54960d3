#include "engine/core/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), instanceId_(nextInstanceId++) {
    anchor_->object = this;
}

Object::~Object() {
    anchor_->object = nullptr;
}

}  // namespace engine
