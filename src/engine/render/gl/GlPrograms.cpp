/*
 * Holds the GLSL sources of the renderer and turns them into linked programs with their uniform
 * locations looked up. BuildProgram asks ProgramBinaryCache first and compiles and links from
 * source when that yields nothing, storing the result afterwards. Programs::Build makes the four
 * fixed programs and one basic surface variant, while Lit compiles further variants on demand and
 * keeps them in a map. These calls need a current GL context, and Release must run in the context
 * that owns the programs. Sampler uniforms are tied to fixed texture units here, so drawing code
 * has to bind its textures to the same units.
 */
#include "engine/render/gl/GlPrograms.h"

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/gl/ProgramBinaryCache.h"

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

// Compiled per variant (LIT, BUMP, SHADOW_HARD / SHADOW_SOFT, FOG, VERTEX_COLOR defined or
// not): software renderers run both sides of branches, so switches must not cost per pixel.
constexpr const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec2 vBumpUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2D uBumpMap;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightVP;
uniform float uShadowTexel;
uniform float uNormalBias;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCamPos;
out vec4 fragColor;

#if defined(SHADOW_HARD) || defined(SHADOW_SOFT)
float Shadow(vec3 n) {
    vec4 lp = uLightVP * vec4(vWorld + n * uNormalBias, 1.0);
    vec3 p = lp.xyz / lp.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
#ifdef SHADOW_HARD
    return texture(uShadowMap, p);
#else
    // Four bilinear compares cover a 3 x 3 texel area.
    float t = uShadowTexel * 0.75;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-t, -t), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(t, -t), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-t, t), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(t, t), p.z)));
#endif
}
#endif

#ifdef BUMP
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
#endif

void main() {
    vec4 base = texture(uMainTex, vUV) * uColor;
#ifdef VERTEX_COLOR
    base *= vColor;
#endif
    vec3 color = base.rgb;
#ifdef LIT
    float len = length(vNormal);
    vec3 geo = len > 1e-6 ? vNormal / len : uLightDir;
    if (!gl_FrontFacing) geo = -geo;
    vec3 n = geo;
#ifdef BUMP
    n = Perturb(geo, texture(uBumpMap, vBumpUV).xyz * 2.0 - 1.0);
#endif
    float ndl = max(dot(n, uLightDir), 0.0);
    float lit = 1.0;
#if defined(SHADOW_HARD) || defined(SHADOW_SOFT)
    float vis = dot(geo, uLightDir) > 0.0 ? Shadow(geo) : 0.0;
    lit = mix(1.0, vis, uShadowStrength);
#endif
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    color = base.rgb * (ambient + uLightColor * ndl * lit);
#endif
#ifdef FOG
    float d = length(vWorld - uCamPos) * uFogDensity;
    color = mix(uFogColor, color, clamp(exp(-d * d), 0.0, 1.0));
#endif
    fragColor = vec4(color, base.a);
}
)";

// Reads positions alone from the shared mesh layout. Build pairs it with both the depth and the
// mask fragment shader, so a renamed uniform has to change in the lookups of both programs.
constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
)";

// Writes no colour; the depth value comes from rasterisation itself.
constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// There is no model matrix: positions must already be in world space, and fog relies on that too
// because it measures vWorld against the camera position. Location 1 is skipped since text has no
// use for normals.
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

// Coverage comes from the red channel of the atlas and scales the vertex alpha. Fully empty pixels
// are discarded so that they touch neither colour nor depth. The fog formula matches the surface
// shader: at distance * density = 1 about 37% of the text's own colour remains. Fog is a uniform
// switch here, not a compiled variant.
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

// Writes one flat colour, alpha included. The outline shader below judges its mask texture by
// alpha, with more than 0.5 counting as inside.
constexpr const char* kMaskFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Needs no vertex buffer, just a draw of three vertices. IDs 0, 1 and 2 give p = (0,0), (2,0) and
// (0,2), hence the corners (-1,-1), (3,-1) and (-1,3): one triangle that covers the whole viewport
// without a diagonal seam.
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

// Returns 0 after logging the compiler's message, with the failed shader object already deleted.
// On success the caller owns the shader.
GLuint Compile(const char* name, GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length includes the terminating zero and may be 0. At least one zeroed byte
        // is allocated, so log.data() is always a valid C string.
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
    // Both full sources go into the lookup. For surface variants the fragment source includes the
    // #define lines, so variants differ in what they look up.
    if (GLuint cached = ProgramBinaryCache::Load(vertexSource, fragmentSource)) return cached;
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before either is checked, so one run reports the errors of both.
    // glDeleteShader ignores 0, which lets the cleanup handle whichever stage failed.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Has to stay before glLinkProgram, because GL applies program parameters such as the hint for
    // a retrievable binary at the next link.
    ProgramBinaryCache::PrepareToStore(p);
    glLinkProgram(p);
    // Attached shaders are merely marked for deletion here; GL frees them together with the
    // program.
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
    // Reached after a successful link alone, so a broken program is never stored.
    ProgramBinaryCache::Store(p, vertexSource, fragmentSource);
    return p;
}

// Looks up or builds one variant. Returned pointers stay good while other variants are added,
// since std::map does not move its nodes, but Release invalidates them.
LitProgram* Programs::Lit(unsigned variant) {
    auto it = lit.find(variant);
    // A variant that failed earlier is still in the map with id 0. It returns null here at once,
    // without being compiled or logged again on each draw.
    if (it != lit.end()) return it->second.id ? &it->second : nullptr;
    // GLSL ES wants #version on the first line, so the defines follow it and kLitFragment carries
    // no version line of its own.
    std::string fragment = "#version 300 es\n";
    const std::pair<unsigned, const char*> defines[] = {{kLit, "LIT"},
                                                        {kBump, "BUMP"},
                                                        {kShadowHard, "SHADOW_HARD"},
                                                        {kShadowSoft, "SHADOW_SOFT"},
                                                        {kFog, "FOG"},
                                                        {kVertexColor, "VERTEX_COLOR"}};
    // kLit | kFog = 17 yields "#define LIT" and "#define FOG".
    for (const auto& [bit, name] : defines)
        if (variant & bit) fragment += std::string("#define ") + name + "\n";
    fragment += kLitFragment;
    // The entry is inserted before the build so that a failure is remembered as well.
    LitProgram& l = lit[variant];
    l.id = BuildProgram("lit", kMeshVertex, fragment.c_str());
    if (!l.id) return nullptr;
    // Uniforms that a variant does not use get location -1, for example uFogColor without FOG. GL
    // ignores writes to -1, so callers may set the full list whatever the variant.
    auto u = [&](const char* n) { return glGetUniformLocation(l.id, n); };
    l.model = u("uModel");
    l.normalMatrix = u("uNormalMatrix");
    l.viewProj = u("uViewProj");
    l.mainST = u("uMainST");
    l.bumpST = u("uBumpST");
    l.color = u("uColor");
    l.lightDir = u("uLightDir");
    l.lightColor = u("uLightColor");
    l.ambient = u("uAmbient");
    l.shadowStrength = u("uShadowStrength");
    l.lightVP = u("uLightVP");
    l.shadowTexel = u("uShadowTexel");
    l.normalBias = u("uNormalBias");
    l.fogColor = u("uFogColor");
    l.fogDensity = u("uFogDensity");
    l.camPos = u("uCamPos");
    // glUniform1i acts on the current program, and the values stay with that program from then on.
    // Samplers start out at unit 0, and a draw fails when a sampler2D and a sampler2DShadow share
    // a unit, so the shadow map needs its own. This leaves the surface program current.
    glUseProgram(l.id);
    glUniform1i(u("uMainTex"), 0);
    glUniform1i(u("uBumpMap"), 1);
    glUniform1i(u("uShadowMap"), 2);
    return &l;
}

// Can be called again: it releases what it held before. The uniform locations of the fixed
// programs are set only when it returns true.
bool Programs::Build() {
    Release();
    depth.id = BuildProgram("depth", kDepthVertex, kDepthFragment);
    text.id = BuildProgram("text", kTextVertex, kTextFragment);
    mask.id = BuildProgram("mask", kDepthVertex, kMaskFragment);
    outline.id = BuildProgram("outline", kFullscreenVertex, kOutlineFragment);
    // The && chain skips the surface program when a fixed one failed. Building the kLit variant
    // here shows early whether the surface shader works on this driver; other variants can still
    // fail later in Lit.
    ok = depth.id && text.id && mask.id && outline.id && Lit(kLit);
    // Programs that did build keep their ids after a failure, until Release or the next Build.
    // Callers should therefore go by `ok` and not by a single id.
    if (!ok) return false;

    auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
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
    // The mask is read from unit 0, the same unit that the text program uses for its atlas, so
    // each pass has to bind its own texture there.
    glUseProgram(outline.id);
    glUniform1i(outline.mask, 0);
    glUseProgram(0);
    return true;
}

// Safe to repeat, since ids are zeroed and the map is emptied. Pointers obtained from Lit dangle
// afterwards.
void Programs::Release() {
    for (auto& [k, l] : lit)
        if (l.id) glDeleteProgram(l.id);
    lit.clear();
    // Going through pointers lets the loop reset the ids inside the structs, which keeps a second
    // call from deleting a name that GL may have handed out again.
    for (GLuint* p : {&depth.id, &text.id, &mask.id, &outline.id}) {
        if (*p) glDeleteProgram(*p);
        *p = 0;
    }
    ok = false;
}

}  // namespace engine::gl
