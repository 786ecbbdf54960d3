#include "engine/core/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}  // namespace

Object::Object() : instanceId_(nextInstanceId++) {}

// Anchors are made and dropped with their objects: their blocks come from the object pool too.
void Object::MakeAnchor() const {
    anchor_ = std::allocate_shared<detail::Anchor>(ObjectPool::Allocator<detail::Anchor>{},
                                                   detail::Anchor{const_cast<Object*>(this)});
}

Object::~Object() {
    if (anchor_) anchor_->object = nullptr;
}

}  // namespace engine
