#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <string>

namespace engine::gl {

// A linked GLSL ES 3.00 program. Zero when it failed to build (the reason is logged once).
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

// Switches of the surface program, each compiled in or out.
enum LitVariant : unsigned {
    kLit = 1,         // sun, ambient and normals; else the plain colour (lines)
    kBump = 2,        // normal map
    kShadowHard = 4,  // one shadow map compare
    kShadowSoft = 8,  // four filtered compares
    kFog = 16,
    kVertexColor = 32,  // colours of the vertices multiply the material's
};

// The renderer's programs with their uniform locations, built on first use per context.
struct LitProgram {
    GLuint id = 0;
    GLint model = -1, normalMatrix = -1, viewProj = -1, mainST = -1, bumpST = -1, color = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1;
    GLint shadowStrength = -1, lightVP = -1, shadowTexel = -1, normalBias = -1;
    GLint fogColor = -1, fogDensity = -1, camPos = -1;
    int frameStamp = -1;  // frame whose per-frame values it holds
};

struct DepthProgram {
    GLuint id = 0;
    GLint model, viewProj;
};

struct TextProgram {
    GLuint id = 0;
    GLint viewProj, atlas, fog, fogColor, fogDensity, camPos;
};

struct MaskProgram {
    GLuint id = 0;
    GLint model, viewProj, color;
};

struct OutlineProgram {
    GLuint id = 0;
    GLint mask, texel, width, color;
};

struct Programs {
    std::map<unsigned, LitProgram> lit;
    DepthProgram depth;
    TextProgram text;
    MaskProgram mask;
    OutlineProgram outline;
    bool ok = false;

    bool Build();
    void Release();
    // The surface program with these LitVariant bits; null if it does not build.
    LitProgram* Lit(unsigned variant);
};

}  // namespace engine::gl
