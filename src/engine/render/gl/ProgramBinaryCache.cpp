/*
 * Saves linked GL programs as files and turns them back into programs on a later start. The
 * driver's strings and both sources form one key; its hash names the file and its full text is
 * stored inside, so two keys with the same hash are told apart on load. For a new program the
 * order is Load, then, when that gives 0, PrepareToStore, linking and Store, with the GL context
 * current throughout.
 */
#include "engine/render/gl/ProgramBinaryCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/CacheFolder.h"

namespace engine::gl {

namespace {

// Works in the manner of FNV-1a: xor a byte in, then multiply, wrapping at 64 bits. Changing a
// constant renames the files, so those already stored are no longer found.
std::uint64_t Hash(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// glGetString gives null on an error, and a std::string must not be built from null.
std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

// Which driver made a binary: a new driver (or another GPU) never reads the old files.
std::string DriverKey() {
    return GlString(GL_VENDOR) + "|" + GlString(GL_RENDERER) + "|" + GlString(GL_VERSION);
}

bool DriverOffersBinaries() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

struct Names {
    std::string file;
    std::string key;  // the driver and the sources, written into the file and compared on load
};

Names NamesOf(const char* vertexSource, const char* fragmentSource) {
    Names n;
    // The zero bytes keep the parts apart, so "ab" + "c" and "a" + "bc" make different keys. They
    // also mean the key must be compared by size and memcmp, not as a C string.
    n.key = DriverKey() + '\0' + vertexSource + '\0' + fragmentSource;
    char file[64];
    std::snprintf(file, sizeof file, "Shaders/%016llx.bin",
                  static_cast<unsigned long long>(Hash(n.key)));
    n.file = file;
    return n;
}

// File layout: key length (u32), key, binary format (u32), binary.
constexpr size_t kWord = sizeof(std::uint32_t);

}  // namespace

GLuint ProgramBinaryCache::Load(const char* vertexSource, const char* fragmentSource) {
    if (!CacheFolder::enabled() || !DriverOffersBinaries()) return 0;
    const Names names = NamesOf(vertexSource, fragmentSource);
    const auto bytes = CacheFolder::Read(names.file);
    if (!bytes || bytes->size() < 2 * kWord) return 0;
    std::uint32_t keyLength = 0, format = 0;
    std::memcpy(&keyLength, bytes->data(), kWord);
    // The stored length is checked before it is used, so a damaged file cannot lead the compare
    // and the copies below past its end.
    if (keyLength != names.key.size() || bytes->size() < 2 * kWord + keyLength) return 0;
    if (std::memcmp(bytes->data() + kWord, names.key.data(), keyLength) != 0) return 0;
    std::memcpy(&format, bytes->data() + kWord + keyLength, kWord);
    const size_t at = 2 * kWord + keyLength;
    GLuint program = glCreateProgram();
    // The driver may still refuse the binary, which shows in the link status. On success the
    // caller owns the program.
    glProgramBinary(program, format, bytes->data() + at, static_cast<GLsizei>(bytes->size() - at));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    glDeleteProgram(program);
    return 0;
}

void ProgramBinaryCache::PrepareToStore(GLuint program) {
    if (CacheFolder::enabled() && DriverOffersBinaries())
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramBinaryCache::Store(GLuint program, const char* vertexSource,
                               const char* fragmentSource) {
    if (!CacheFolder::enabled() || !DriverOffersBinaries()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    const Names names = NamesOf(vertexSource, fragmentSource);
    const auto keyLength = static_cast<std::uint32_t>(names.key.size());
    std::vector<std::uint8_t> bytes(2 * kWord + keyLength + static_cast<size_t>(length));
    std::memcpy(bytes.data(), &keyLength, kWord);
    std::memcpy(bytes.data() + kWord, names.key.data(), keyLength);
    GLenum format = 0;
    GLsizei written = 0;
    // The format is known only after this call but lies before the binary in the file, so its word
    // is left open here and filled in below.
    glGetProgramBinary(program, length, &written, &format, bytes.data() + 2 * kWord + keyLength);
    if (written <= 0) return;
    const auto format32 = static_cast<std::uint32_t>(format);
    std::memcpy(bytes.data() + kWord + keyLength, &format32, kWord);
    // The driver may write less than it announced; the unused tail is cut off.
    bytes.resize(2 * kWord + keyLength + static_cast<size_t>(written));
    CacheFolder::Write(names.file, bytes);
}

}  // namespace engine::gl
