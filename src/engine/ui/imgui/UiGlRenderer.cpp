/*
 * Streams ImGui's draw lists through one vertex and one index buffer and draws them command by
 * command with a single textured program. All GL names live in one static State, which Init fills,
 * Render uses and Shutdown clears. Render sets the whole pipeline state itself, uploads each list
 * in turn, and puts fixed values back at the end. Init needs both the GL context and the ImGui
 * context, with the fonts already added, because it uploads the atlas.
 */
#include "engine/ui/imgui/UiGlRenderer.h"

#include <GLES3/gl3.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"

namespace engine::ui {

namespace {

// Vertices as ImGui writes them: position, atlas uv, colour as four bytes.
constexpr const char* kVertexShader = R"(#version 300 es
precision highp float;
layout (location = 0) in vec2 Position;
layout (location = 1) in vec2 UV;
layout (location = 2) in vec4 Color;
uniform mat4 ProjMtx;
out vec2 Frag_UV;
out vec4 Frag_Color;
void main() {
    Frag_UV = UV;
    Frag_Color = Color;
    gl_Position = ProjMtx * vec4(Position.xy, 0, 1);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D Texture;
in vec2 Frag_UV;
in vec4 Frag_Color;
layout (location = 0) out vec4 Out_Color;
void main() {
    Out_Color = Frag_Color * texture(Texture, Frag_UV.st);
}
)";

// A zero name means the object does not exist: Render draws nothing without a program, and
// Shutdown deletes only what is there.
struct State {
    GLuint program = 0;
    GLint projection = -1;
    GLint sampler = -1;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    // Capacities are the bytes allocated so far, not the bytes in use; at 0 the first list that is
    // not empty allocates.
    GLsizeiptr vertexCapacity = 0;
    GLsizeiptr indexCapacity = 0;
    GLuint font = 0;
};

State& S() {
    static State s;
    return s;
}

// The compile status is not asked for here: a shader that does not compile makes the link fail,
// and Link reports that.
GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// Checked once, when the interface starts: the only reads of GL state this drawer makes.
bool Link(State& s) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    s.program = glCreateProgram();
    glAttachShader(s.program, vs);
    glAttachShader(s.program, fs);
    glLinkProgram(s.program);
    // Once detached, the shaders are freed by the deletes below; the linked program keeps its own
    // executable.
    glDetachShader(s.program, vs);
    glDetachShader(s.program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(s.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(s.program, GL_INFO_LOG_LENGTH, &length);
        // The length GL reports counts the closing zero. At least one character is kept, so that
        // data() has room when the log is empty.
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(s.program, length, nullptr, log.data());
        Debug::LogError("The interface's GL program does not build: " + log);
        glDeleteProgram(s.program);
        // A zero program is what makes Render return early after a failed start.
        s.program = 0;
        return false;
    }
    s.projection = glGetUniformLocation(s.program, "ProjMtx");
    s.sampler = glGetUniformLocation(s.program, "Texture");
    return true;
}

void UploadFont(State& s) {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &s.font);
    glBindTexture(GL_TEXTURE_2D, s.font);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Zero means rows follow each other without padding, as the atlas has them; a row length set
    // by another upload would skew the glyphs.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The GL name travels through ImGui as a pointer-sized id, and Render casts it back the same
    // way for each command.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(s.font)));
}

void MakeVertexArray(State& s) {
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vertices);
    glGenBuffers(1, &s.indices);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    // The vertex array remembers this index buffer binding but not the array buffer binding, which
    // is why SetUp binds only the vertex buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    constexpr auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Grows the bound buffer to hold `size` bytes, in steps, so that a list that grows a little each
// frame does not reallocate it each frame.
void Reserve(GLenum target, GLsizeiptr& capacity, GLsizeiptr size) {
    if (size <= capacity) return;
    // Half as much again is allocated: a list of 1000 bytes gets 1500, and one of 1400 then fits
    // as it is. The new storage loses the old contents, which is fine because Render uploads the
    // whole list straight after.
    capacity = size + size / 2;
    glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
}

void SetUp(const State& s, const ImDrawData& data, int width, int height) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own source factor, so that drawing on an opaque framebuffer leaves it opaque:
    // source 0.5 over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // ImGui's space, y down, onto clip space.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, as GL reads it. For a display of 800 x 600 at the origin, x 0 and 800 go
    // to -1 and 1, and y 0 and 600 go to 1 and -1.
    const float projection[16] = {
        2.0f / (r - l), 0.0f, 0.0f, 0.0f,  0.0f, 2.0f / (t - b),    0.0f,
        0.0f,           0.0f, 0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + b) / (b - t),
        0.0f,           1.0f};
    glUseProgram(s.program);
    glUniform1i(s.sampler, 0);
    glUniformMatrix4fv(s.projection, 1, GL_FALSE, projection);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
}

// Writes fixed values instead of saved ones, as nothing was read beforehand. Texture unit 0 is
// still the active one from SetUp.
void Restore() {
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

// The program comes first, so a failed link leaves no buffers or textures behind.
bool UiGlRenderer::Init() {
    State& s = S();
    if (!Link(s)) return false;
    MakeVertexArray(s);
    UploadFont(s);
    return true;
}

void UiGlRenderer::Shutdown() {
    State& s = S();
    if (s.font) glDeleteTextures(1, &s.font);
    if (s.vertices) glDeleteBuffers(1, &s.vertices);
    if (s.indices) glDeleteBuffers(1, &s.indices);
    if (s.vao) glDeleteVertexArrays(1, &s.vao);
    if (s.program) glDeleteProgram(s.program);
    // The atlas must not keep the id of a deleted texture. The context test allows for ImGui
    // having been shut down earlier.
    if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
    // Also returns the capacities to 0; otherwise a second Init would make new, empty buffers that
    // Reserve takes for large enough.
    s = State{};
}

void UiGlRenderer::Render(const ImDrawData& data, int width, int height) {
    State& s = S();
    if (!s.program || width <= 0 || height <= 0) return;
    SetUp(s, data, width, height);
    const ImVec2 origin = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const auto vertexBytes = static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert));
        const auto indexBytes = static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx));
        // Both targets are bound at this point: the vertex buffer by SetUp, the index buffer
        // through the vertex array.
        Reserve(GL_ARRAY_BUFFER, s.vertexCapacity, vertexBytes);
        Reserve(GL_ELEMENT_ARRAY_BUFFER, s.indexCapacity, indexBytes);
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, list.IdxBuffer.Data);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // This value is a marker and not a real function, so it is compared and never
                // called.
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState)
                    SetUp(s, data, width, height);
                else
                    cmd.UserCallback(&list, &cmd);
                continue;
            }
            // The clip rectangle in framebuffer pixels, y up.
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x;
            const float y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x;
            const float y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            // An empty clip shows nothing, and a negative size would be a GL error in glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom. With a height of 600 and a clip from y 100
            // to 250, the box starts at 600 - 250 = 350 and is 150 high.
            glScissor(static_cast<int>(x0), static_cast<int>(height - y1),
                      static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // Without a base vertex in ES 3.0, each list's indices start at its own vertices.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                           reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    Restore();
}

}  // namespace engine::ui
