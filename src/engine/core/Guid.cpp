/*
 * Builds random GUID strings from a generator seeded once, and checks text against the same
 * dashed, lower-case form.
 */
#include "engine/core/Guid.h"

#include <random>

namespace engine {

std::string NewGuid() {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 8) {
        unsigned long long v = rng();
        for (int j = 0; j < 8; ++j) bytes[i + j] = static_cast<unsigned char>(v >> (8 * j));
    }
    bytes[6] = (bytes[6] & 0x0f) | 0x40;  // version 4
    bytes[8] = (bytes[8] & 0x3f) | 0x80;  // RFC 4122 variant
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Here i counts bytes, not characters: dashes before bytes 4, 6, 8 and 10 land at text
        // positions 8, 13, 18 and 23.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 15];
    }
    return out;
}

// Checks the form only: upper-case digits fail, and any version digit passes.
bool IsGuid(const std::string& t) {
    if (t.size() != 36) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = t[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace engine
