/*
 * Numbers objects as they are created and ends their Refs on destruction.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}  // namespace

Object::Object() : instanceId_(nextInstanceId++) {}

Object::~Object() {
    destroyed_ = true;
    if (refSlot_) RefSlots::Release(refSlot_);
}

}  // namespace engine
