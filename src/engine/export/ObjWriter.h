#pragma once

#include <string>

#include "engine/export/ExportModel.h"

namespace engine {

// Writes an ExportModel as Wavefront OBJ with its MTL: one object ("o") per node that draws a
// mesh, vertices in world space, right-handed with Y up (z mirrored, see RightHanded.h), with
// normals; one material per surface with its linear base colour and, for transparent ones, its
// opacity. Pictures are not written: an OBJ carries colours only.
class ObjWriter {
  public:
    struct Files {
        std::string obj;
        std::string mtl;
    };
    // `mtlFileName` is what the OBJ's "mtllib" line names (the MTL beside it).
    static Files Write(const ExportModel& model, const std::string& mtlFileName);
};

}  // namespace engine
