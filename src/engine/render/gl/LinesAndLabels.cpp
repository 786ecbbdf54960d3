#include "engine/render/gl/LinesAndLabels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextLabel.h"
#include "engine/render/gl/Font.h"
#include "engine/render/gl/RenderPass.h"

namespace engine::gl {

namespace {

GLuint FontTexture(GpuState& g, const Font& font) {
    if (g.fontTexture) return g.fontTexture;
    glGenTextures(1, &g.fontTexture);
    glBindTexture(GL_TEXTURE_2D, g.fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth, font.atlasHeight, 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.atlas.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return g.fontTexture;
}

// The glyph quads of every label, in world space, coloured by label and material.
Mesh LabelMesh(const RenderPass& pass, const Font& font) {
    const Matrix4x4 camToWorld = pass.cam.cameraToWorldMatrix();
    const Vector3 camRight = Normalized(Vector3(camToWorld[0]));
    const Vector3 camUp = Normalized(Vector3(camToWorld[1]));
    std::vector<GlyphQuad> quads;
    Mesh m;
    for (const auto& [label, world] : pass.frame.labels) {
        if (label->text.empty()) continue;
        font.Layout(label->text, label->fontSize, label->alignment, quads);
        Color c = label->color;
        if (auto mat = label->sharedMaterial())
            c = {c.r * mat->color.r, c.g * mat->color.g, c.b * mat->color.b, c.a * mat->color.a};
        const Vector3 origin(world[3]);
        const float s = Magnitude(Vector3(world[0]));
        for (const GlyphQuad& q : quads) {
            // Init-captures: not every compiler lets a lambda see structured bindings.
            auto place = [&, &label = label, &world = world](float x, float y) {
                if (label->facing == TextFacing::Billboard)
                    return origin + camRight * (x * s) + camUp * (y * s);
                return MultiplyPoint3x4(world, Vector3(x, y, 0.0f));
            };
            const int base = static_cast<int>(m.vertices.size());
            m.vertices.insert(m.vertices.end(), {place(q.min.x, q.min.y), place(q.min.x, q.max.y),
                                                 place(q.max.x, q.max.y), place(q.max.x, q.min.y)});
            m.uv.insert(m.uv.end(), {{q.uvMin.x, q.uvMax.y},
                                     {q.uvMin.x, q.uvMin.y},
                                     {q.uvMax.x, q.uvMin.y},
                                     {q.uvMax.x, q.uvMax.y}});
            m.colors.insert(m.colors.end(), {c, c, c, c});
            m.normals.insert(m.normals.end(), 4, Vector3(0.0f));
            m.triangles.insert(m.triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    return m;
}

}  // namespace

void DrawLines(RenderPass& pass) {
    if (pass.frame.lines.empty()) return;
    std::vector<std::pair<const Material*, std::vector<const LineRenderer*>>> groups;
    for (const LineRenderer* l : pass.frame.lines) {
        const Material* m = l->sharedMaterial() ? l->sharedMaterial().get() : nullptr;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& gr) { return gr.first == m; });
        if (it == groups.end()) {
            groups.push_back({m, {}});
            it = groups.end() - 1;
        }
        it->second.push_back(l);
    }
    static const Material plain = [] {
        Material m("Line");
        return m;
    }();
    LitProgram* p = pass.UseLit(kVertexColor);
    if (!p) return;
    const Matrix4x4 identity(1.0f);
    UniformMatrix(p->model, identity);
    const glm::mat3 n3(1.0f);
    glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, &n3[0][0]);
    Mesh ribbon;
    std::vector<std::uint8_t> verts, partV;
    std::vector<std::uint32_t> idx, partI;
    for (const auto& [material, lines] : groups) {
        verts.clear();
        idx.clear();
        for (const LineRenderer* l : lines) {
            l->BuildMesh(ribbon, pass.camPos);
            if (ribbon.triangles.empty()) continue;
            PackMesh(ribbon, partV, partI);
            const auto base = static_cast<std::uint32_t>(verts.size() / kVertexBytes);
            verts.insert(verts.end(), partV.begin(), partV.end());
            for (std::uint32_t i : partI) idx.push_back(i + base);
        }
        if (idx.empty()) continue;
        pass.g.stream.Upload(verts, idx);
        const Material& m = material ? *material : plain;
        pass.BindMaterial(m, MapsOf(m));
        pass.DrawMesh(pass.g.stream.gpu);
    }
}

void DrawLabels(RenderPass& pass) {
    const Font* font = Font::Get();
    if (pass.frame.labels.empty() || !font) return;
    const GLuint atlas = FontTexture(pass.g, *font);
    const Mesh m = LabelMesh(pass, *font);
    if (m.triangles.empty()) return;
    std::vector<std::uint8_t> verts;
    std::vector<std::uint32_t> idx;
    PackMesh(m, verts, idx);
    pass.g.stream.Upload(verts, idx);
    const TextProgram& p = pass.g.programs.text;
    glUseProgram(p.id);
    pass.current = nullptr;
    UniformMatrix(p.viewProj, pass.viewProj);
    glUniform1i(p.fog, RenderSettings::fog ? 1 : 0);
    const Color fc = RenderSettings::fogColor;
    glUniform3f(p.fogColor, fc.r, fc.g, fc.b);
    glUniform1f(p.fogDensity, RenderSettings::fogDensity);
    glUniform3f(p.camPos, pass.camPos.x, pass.camPos.y, pass.camPos.z);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    pass.DrawMesh(pass.g.stream.gpu);
}

}  // namespace engine::gl
