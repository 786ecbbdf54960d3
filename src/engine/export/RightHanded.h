#pragma once

#include "engine/math/Math.h"

namespace engine {

// The engine's world is left-handed (Y up, +z forward); glTF and OBJ are right-handed with Y up.
// Mirroring z maps one frame onto the other. A mirror turns every triangle's winding around, so
// the writers also swap two corners of each triangle to keep the same side in front.
inline Vector3 MirrorZ(const Vector3& v) {
    return {v.x, v.y, -v.z};
}

// The rotation seen in the mirror: same angle the other way round the mirrored axis.
inline Quaternion MirrorZ(const Quaternion& q) {
    return Quaternion(q.w, -q.x, -q.y, q.z);
}

}  // namespace engine
