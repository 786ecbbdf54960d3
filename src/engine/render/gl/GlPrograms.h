#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

// A linked GLSL ES 3.00 program. Zero when it failed to build (the reason is logged once).
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

// The renderer's programs with their uniform locations, built on first use per context.
struct LitProgram {
    GLuint id = 0;
    GLint model, normalMatrix, viewProj, mainST, bumpST;
    GLint mainTex, bumpMap, hasBump, color, vertexColor, lit;
    GLint lightDir, lightColor, ambient;
    GLint shadowMode, shadowStrength, shadowMap, lightVP, shadowTexel, normalBias;
    GLint fog, fogColor, fogDensity, camPos;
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
    LitProgram lit;
    DepthProgram depth;
    TextProgram text;
    MaskProgram mask;
    OutlineProgram outline;
    bool ok = false;

    bool Build();
    void Release();
};

}  // namespace engine::gl
