#include "engine/render/gl/GlPrograms.h"

#include <vector>

#include "engine/core/Debug.h"

namespace engine::gl {

namespace {

// Vertex layout shared by every mesh: position, normal, uv, colour (see GpuCache).
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uMainST;
uniform vec4 uBumpST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec2 vBumpUV;
out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uMainST.xy + uMainST.zw;
    vBumpUV = aUV * uBumpST.xy + uBumpST.zw;
    vColor = aColor;
    gl_Position = uViewProj * w;
}
)";

constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec2 vBumpUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2D uBumpMap;
uniform bool uHasBump;
uniform vec4 uColor;
uniform float uVertexColor;
uniform bool uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadowMode;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightVP;
uniform float uShadowTexel;
uniform float uNormalBias;
uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCamPos;
out vec4 fragColor;

float Shadow(vec3 n) {
    vec4 lp = uLightVP * vec4(vWorld + n * uNormalBias, 1.0);
    vec3 p = lp.xyz / lp.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    if (uShadowMode == 1) return texture(uShadowMap, p);
    float s = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            s += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.2, p.z));
    return s / 9.0;
}

// Normal from the normal map in the frame of the surface's uv derivatives, so meshes need no
// tangents. The sign of the screen-space area keeps it right whichever way faces wind.
vec3 Perturb(vec3 n, vec3 mapN) {
    vec3 dp1 = dFdx(vWorld);
    vec3 dp2 = dFdy(vWorld);
    vec2 duv1 = dFdx(vBumpUV);
    vec2 duv2 = dFdy(vBumpUV);
    vec3 dp2perp = cross(dp2, n);
    vec3 dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float m = max(dot(t, t), dot(b, b));
    if (m < 1e-20) return n;
    float s = sign(dot(n, cross(dp1, dp2))) * inversesqrt(m);
    return normalize(mat3(t * s, b * s, n) * mapN);
}

void main() {
    vec4 base = texture(uMainTex, vUV) * uColor * mix(vec4(1.0), vColor, uVertexColor);
    vec3 color = base.rgb;
    if (uLit) {
        float len = length(vNormal);
        vec3 geo = len > 1e-6 ? vNormal / len : uLightDir;
        if (!gl_FrontFacing) geo = -geo;
        vec3 n = geo;
        if (uHasBump) n = Perturb(geo, texture(uBumpMap, vBumpUV).xyz * 2.0 - 1.0);
        float ndl = max(dot(n, uLightDir), 0.0);
        float lit = 1.0;
        if (uShadowMode > 0) {
            float geoNdl = dot(geo, uLightDir);
            float vis = geoNdl > 0.0 ? Shadow(geo) : 0.0;
            lit = mix(1.0, vis, uShadowStrength);
        }
        vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
        color = base.rgb * (ambient + uLightColor * ndl * lit);
    }
    if (uFog) {
        float d = length(vWorld - uCamPos) * uFogDensity;
        color = mix(uFogColor, color, clamp(exp(-d * d), 0.0, 1.0));
    }
    fragColor = vec4(color, base.a);
}
)";

constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
)";

constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

constexpr const char* kTextVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kTextFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCamPos;
out vec4 fragColor;
void main() {
    float a = texture(uAtlas, vUV).r * vColor.a;
    if (a <= 0.0) discard;
    vec3 color = vColor.rgb;
    if (uFog) {
        float d = length(vWorld - uCamPos) * uFogDensity;
        color = mix(uFogColor, color, clamp(exp(-d * d), 0.0, 1.0));
    }
    fragColor = vec4(color, a);
}
)";

constexpr const char* kMaskFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

constexpr const char* kFullscreenVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colours a pixel outside the mask when the mask lies within `uWidth` pixels of it.
constexpr const char* kOutlineFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uMask;
uniform vec2 uTexel;
uniform float uWidth;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec2 uv = gl_FragCoord.xy * uTexel;
    if (texture(uMask, uv).a > 0.5) discard;
    float cover = 0.0;
    for (int i = 0; i < 16; ++i) {
        float a = float(i) * 0.39269908;
        vec2 d = vec2(cos(a), sin(a)) * uTexel;
        cover = max(cover, texture(uMask, uv + d * uWidth).a);
        cover = max(cover, texture(uMask, uv + d * uWidth * 0.5).a);
    }
    if (cover <= 0.0) discard;
    fragColor = vec4(uColor.rgb, uColor.a * cover);
}
)";

GLuint Compile(const char* name, GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Debug::LogError(std::string("Shader ") + name + " does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        Debug::LogError(std::string("Shader ") + name + " does not link: " + log.data());
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

bool Programs::Build() {
    Release();
    lit.id = BuildProgram("lit", kMeshVertex, kLitFragment);
    depth.id = BuildProgram("depth", kDepthVertex, kDepthFragment);
    text.id = BuildProgram("text", kTextVertex, kTextFragment);
    mask.id = BuildProgram("mask", kDepthVertex, kMaskFragment);
    outline.id = BuildProgram("outline", kFullscreenVertex, kOutlineFragment);
    ok = lit.id && depth.id && text.id && mask.id && outline.id;
    if (!ok) return false;

    auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    LitProgram& l = lit;
    l.model = u(l.id, "uModel");
    l.normalMatrix = u(l.id, "uNormalMatrix");
    l.viewProj = u(l.id, "uViewProj");
    l.mainST = u(l.id, "uMainST");
    l.bumpST = u(l.id, "uBumpST");
    l.mainTex = u(l.id, "uMainTex");
    l.bumpMap = u(l.id, "uBumpMap");
    l.hasBump = u(l.id, "uHasBump");
    l.color = u(l.id, "uColor");
    l.vertexColor = u(l.id, "uVertexColor");
    l.lit = u(l.id, "uLit");
    l.lightDir = u(l.id, "uLightDir");
    l.lightColor = u(l.id, "uLightColor");
    l.ambient = u(l.id, "uAmbient");
    l.shadowMode = u(l.id, "uShadowMode");
    l.shadowStrength = u(l.id, "uShadowStrength");
    l.shadowMap = u(l.id, "uShadowMap");
    l.lightVP = u(l.id, "uLightVP");
    l.shadowTexel = u(l.id, "uShadowTexel");
    l.normalBias = u(l.id, "uNormalBias");
    l.fog = u(l.id, "uFog");
    l.fogColor = u(l.id, "uFogColor");
    l.fogDensity = u(l.id, "uFogDensity");
    l.camPos = u(l.id, "uCamPos");
    glUseProgram(l.id);
    glUniform1i(l.mainTex, 0);
    glUniform1i(l.bumpMap, 1);
    glUniform1i(l.shadowMap, 2);

    depth.model = u(depth.id, "uModel");
    depth.viewProj = u(depth.id, "uViewProj");

    text.viewProj = u(text.id, "uViewProj");
    text.atlas = u(text.id, "uAtlas");
    text.fog = u(text.id, "uFog");
    text.fogColor = u(text.id, "uFogColor");
    text.fogDensity = u(text.id, "uFogDensity");
    text.camPos = u(text.id, "uCamPos");
    glUseProgram(text.id);
    glUniform1i(text.atlas, 0);

    mask.model = u(mask.id, "uModel");
    mask.viewProj = u(mask.id, "uViewProj");
    mask.color = u(mask.id, "uColor");

    outline.mask = u(outline.id, "uMask");
    outline.texel = u(outline.id, "uTexel");
    outline.width = u(outline.id, "uWidth");
    outline.color = u(outline.id, "uColor");
    glUseProgram(outline.id);
    glUniform1i(outline.mask, 0);
    glUseProgram(0);
    return true;
}

void Programs::Release() {
    for (GLuint* p : {&lit.id, &depth.id, &text.id, &mask.id, &outline.id}) {
        if (*p) glDeleteProgram(*p);
        *p = 0;
    }
    ok = false;
}

}  // namespace engine::gl
