#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/export/ExportModel.h"

namespace engine {

// Writes an ExportModel as glTF 2.0: metres, Y up, right-handed (z mirrored, see RightHanded.h),
// one node per model node with its name, one mesh per distinct part with positions, normals
// and, where there are pictures, texture coordinates; PBR materials with linear base colours,
// their pictures as embedded PNG images and transparent ones blended.
class GltfWriter {
  public:
    // The binary form (.glb): a JSON chunk and one BIN chunk with every array and picture.
    static std::vector<std::uint8_t> Glb(const ExportModel& model);
    // The JSON form (.gltf) with the same buffer embedded as a base64 data URI, so that the
    // model stays one file.
    static std::string Gltf(const ExportModel& model);
};

}  // namespace engine
