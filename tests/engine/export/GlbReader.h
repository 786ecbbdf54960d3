/*
 * Turns the bytes of a .glb back into JSON and a binary buffer that tests can inspect. Parse
 * checks the container from front to back and stops at the first mismatch, leaving ok false and
 * the reason in error. Floats and Node then work on the parsed json and bin, so they need a
 * successful Parse first.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Reads back a .glb for tests: its JSON chunk and its BIN chunk, with typed views of accessors.
struct Glb {
    bool ok = false;
    std::string error;
    nlohmann::json json;
    std::vector<std::uint8_t> bin;

    static std::uint32_t U32(const std::uint8_t* p) {
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }

    static Glb Parse(const std::vector<std::uint8_t>& bytes) {
        Glb g;
        auto fail = [&](const std::string& why) {
            g.error = why;
            return g;
        };
        // The 20 bytes are the 12-byte file header and the 8-byte header of the JSON chunk. This
        // check comes first because the reads below reach up to byte 19.
        if (bytes.size() < 20) return fail("shorter than a header");
        if (U32(&bytes[0]) != 0x46546C67) return fail("no glTF magic");
        if (U32(&bytes[4]) != 2) return fail("not version 2");
        if (U32(&bytes[8]) != bytes.size()) return fail("length field differs from the size");
        const std::uint32_t jsonLength = U32(&bytes[12]);
        if (U32(&bytes[16]) != 0x4E4F534A || 20 + jsonLength > bytes.size())
            return fail("no JSON chunk");
        if (jsonLength % 4 != 0) return fail("JSON chunk not padded to 4 bytes");
        g.json = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
        size_t at = 20 + jsonLength;
        // A file that ends after its JSON is accepted and leaves bin empty, which is how a model
        // without geometry may arrive.
        if (at < bytes.size()) {
            if (at + 8 > bytes.size() || U32(&bytes[at + 4]) != 0x004E4942)
                return fail("no BIN chunk");
            const std::uint32_t binLength = U32(&bytes[at]);
            if (at + 8 + binLength != bytes.size()) return fail("BIN chunk length is off");
            g.bin.assign(bytes.begin() + at + 8, bytes.end());
        }
        g.ok = true;
        return g;
    }

    // The accessor's values as floats (indices converted), `components` per element.
    std::vector<float> Floats(int accessor) const {
        const auto& a = json["accessors"][accessor];
        const auto& view = json["bufferViews"][a["bufferView"].get<int>()];
        // Both offsets are optional in glTF and count as 0 when absent. Elements are read as
        // tightly packed, without regard to a byteStride.
        const size_t offset = view.value("byteOffset", 0) + a.value("byteOffset", 0);
        const int type = a["componentType"];
        const std::string kind = a["type"];
        const size_t per = kind == "SCALAR" ? 1 : kind == "VEC2" ? 2 : kind == "VEC3" ? 3 : 4;
        const size_t n = a["count"].get<size_t>() * per;
        std::vector<float> out(n);
        for (size_t i = 0; i < n; ++i) {
            if (type == 5126) {
                std::memcpy(&out[i], &bin[offset + i * 4], 4);
            } else if (type == 5123) {
                std::uint16_t v;
                std::memcpy(&v, &bin[offset + i * 2], 2);
                out[i] = v;
            } else {
                // Any other component type is read as a 32-bit unsigned integer. A float holds
                // whole numbers exactly up to 16777216, far above the indices used in these tests.
                out[i] = static_cast<float>(U32(&bin[offset + i * 4]));
            }
        }
        return out;
    }

    // Index of the first node called `name`, or -1.
    int Node(const std::string& name) const {
        const auto& nodes = json["nodes"];
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].value("name", "") == name) return static_cast<int>(i);
        return -1;
    }
};
