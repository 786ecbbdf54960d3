#pragma once

#include <GLES3/gl3.h>

namespace engine::gl {

// Linked programs kept as the driver's own binaries in the cache folder, where the driver offers
// a binary format, so that a later start skips compiling and linking. A file is used only by the
// same driver (vendor, renderer and version are part of its key and its contents) for the same
// sources; anything else, or a binary the driver refuses, means compiling as usual.
class ProgramBinaryCache {
  public:
    // A linked program from the cache; 0 when there is none to use.
    static GLuint Load(const char* vertexSource, const char* fragmentSource);
    // Asks the driver to keep the binary of `program`; call before linking it.
    static void PrepareToStore(GLuint program);
    // Stores the binary of the linked `program` built from these sources.
    static void Store(GLuint program, const char* vertexSource, const char* fragmentSource);
};

}  // namespace engine::gl
