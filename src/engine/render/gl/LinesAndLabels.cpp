/*
 * Turns the pass's line renderers and text labels into world-space triangles and draws them
 * through the shared stream buffer. Lines are grouped by material, packed into one vertex and
 * index list per group and drawn with the lit program. Labels become a single mesh, plates before
 * glyphs, drawn with the text program and the font atlas. Both go through PackMesh,
 * StreamBuffer::Upload and RenderPass::DrawMesh, and each upload is drawn before the next one
 * refills the buffer.
 */
#include "engine/render/gl/LinesAndLabels.h"

#include <algorithm>
#include <cmath>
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

// Uploads the atlas on first use and keeps its name in the GpuState, so it lives as long as that
// context's state. Only that first call binds the texture.
GLuint FontTexture(GpuState& g, const Font& font) {
    if (g.fontTexture) return g.fontTexture;
    glGenTextures(1, &g.fontTexture);
    glBindTexture(GL_TEXTURE_2D, g.fontTexture);
    // The atlas has one byte per texel and rows without padding; the default alignment of 4 would
    // misread widths that are not a multiple of 4.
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

// Where a point of a label's own plane (x along the text, y up) lies in the world.
struct LabelPlace {
    const TextLabel& label;
    const Matrix4x4& world;
    Vector3 camRight, camUp;
    Vector3 operator()(float x, float y) const {
        if (label.facing == TextFacing::Billboard) {
            // A billboard ignores the label's rotation but keeps its size: the length of the world
            // matrix's first column, its x scale, serves for both directions.
            const float s = Magnitude(Vector3(world[0]));
            return Vector3(world[3]) + camRight * (x * s) + camUp * (y * s);
        }
        return MultiplyPoint3x4(world, Vector3(x, y, 0.0f));
    }
};

Color Tinted(const TextLabel& label, Color c) {
    if (auto mat = label.sharedMaterial())
        c = {c.r * mat->color.r, c.g * mat->color.g, c.b * mat->color.b, c.a * mat->color.a};
    return c;
}

// The label's rounded plate around the text's box `lo`..`hi`: a fan about its middle, turned
// as the glyph quads are so that the same faces show.
void AddPlate(Mesh& m, const LabelPlace& place, Vector2 lo, Vector2 hi, const Font& font) {
    constexpr int kArc = 6;
    const TextLabel& label = place.label;
    const float pad = label.backingPadding * label.fontSize;
    lo -= Vector2(pad);
    hi += Vector2(pad);
    // The radius is at most half the shorter side, so that opposite corners cannot overlap. With
    // font size 1 and a padded box of 4 by 0.6 it is min(0.45, 0.3) = 0.3, which gives fully round
    // ends.
    const float r = std::min(0.45f * label.fontSize, 0.5f * std::min(hi.x - lo.x, hi.y - lo.y));
    const Color c = Tinted(label, label.backing);
    const int centre = static_cast<int>(m.vertices.size());
    auto add = [&](Vector2 p) {
        m.vertices.push_back(place(p.x, p.y));
        m.uv.push_back(font.solidUv);
        m.colors.push_back(c);
        // PackMesh computes normals that are missing, so zeros are supplied for text, which has no
        // use for them.
        m.normals.push_back(Vector3(0.0f));
    };
    add((lo + hi) * 0.5f);
    // Clockwise from the top left corner, as the glyph quads wind.
    const Vector2 corners[] = {
        {lo.x + r, hi.y - r}, {hi.x - r, hi.y - r}, {hi.x - r, lo.y + r}, {lo.x + r, lo.y + r}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= kArc; ++i) {
            // Each corner sweeps a quarter turn downwards in angle: k = 0 runs from pi (left) to
            // pi/2 (top), k = 1 from pi/2 to 0, and so on. Both ends are included, so the straight
            // edges arise between the last point of one arc and the first of the next.
            const float a = Mathf::PI * (1.0f - 0.5f * k - 0.5f * i / kArc);
            add(corners[k] + Vector2(std::cos(a), std::sin(a)) * r);
        }
    // There are 28 rim points after the centre. The modulo closes the fan: the last triangle, i =
    // 27, joins centre + 28 back to centre + 1.
    const int ring = 4 * (kArc + 1);
    for (int i = 0; i < ring; ++i)
        m.triangles.insert(m.triangles.end(),
                           {centre, centre + 1 + i, centre + 1 + (i + 1) % ring});
}

// The glyph quads of every label, in world space, coloured by label and material, over the
// plates of the labels that have one: every plate first, so that none covers another's text.
Mesh LabelMesh(const RenderPass& pass, const Font& font) {
    const Matrix4x4 camToWorld = pass.cam.cameraToWorldMatrix();
    // Normalised so that a scaled camera transform does not resize billboards.
    const Vector3 camRight = Normalized(Vector3(camToWorld[0]));
    const Vector3 camUp = Normalized(Vector3(camToWorld[1]));
    std::vector<GlyphQuad> quads;
    Mesh m;
    for (const auto& [label, world] : pass.frame.labels) {
        // Written as a negation so that a NaN alpha is skipped as well as zero and negative ones.
        if (label->text.empty() || !(label->backing.a > 0.0f)) continue;
        Vector2 lo, hi;
        font.Layout(label->text, label->fontSize, label->alignment, quads, &lo, &hi);
        AddPlate(m, {*label, world, camRight, camUp}, lo, hi, font);
    }
    for (const auto& [label, world] : pass.frame.labels) {
        if (label->text.empty()) continue;
        font.Layout(label->text, label->fontSize, label->alignment, quads);
        const Color c = Tinted(*label, label->color);
        const LabelPlace place{*label, world, camRight, camUp};
        for (const GlyphQuad& q : quads) {
            const int base = static_cast<int>(m.vertices.size());
            // Corners go lower left, upper left, upper right, lower right, which is clockwise with
            // y up. The lower corners take uvMax.y because v grows downwards in the glyph's box.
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
    // A list rather than a map keeps the groups in the order in which their materials first
    // appear. Lines without a material share the null group.
    std::vector<std::pair<const Material*, std::vector<const LineRenderer*>>> groups;
    for (const LineRenderer* l : pass.frame.lines) {
        const Material* m = l->sharedMaterial() ? l->sharedMaterial().get() : nullptr;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& gr) { return gr.first == m; });
        if (it == groups.end()) {
            groups.push_back({m, {}});
            // push_back may move the storage and invalidate `it`, so it is taken anew.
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
    // The ribbons are already in world space, so the model and normal matrices are identities.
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
            // The ribbon is built for this camera position, which is why lines are rebuilt for
            // each pass instead of being cached.
            l->BuildMesh(ribbon, pass.camPos);
            if (ribbon.triangles.empty()) continue;
            PackMesh(ribbon, partV, partI);
            // Each part's indices start at 0 and must be shifted by the vertices already present,
            // so this is read before the insert. After one part of 4 vertices, 144 bytes / 36
            // gives a base of 4.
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
    // The text program was bound directly, so the pass must not go on taking an earlier lit
    // program as the current one.
    pass.current = nullptr;
    UniformMatrix(p.viewProj, pass.viewProj);
    glUniform1i(p.fog, RenderSettings::fog ? 1 : 0);
    const Color fc = RenderSettings::fogColor;
    glUniform3f(p.fogColor, fc.r, fc.g, fc.b);
    glUniform1f(p.fogDensity, RenderSettings::fogDensity);
    glUniform3f(p.camPos, pass.camPos.x, pass.camPos.y, pass.camPos.z);
    // FontTexture may have bound nothing, or bound the atlas to another active unit, so unit 0 is
    // chosen and bound explicitly.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    pass.DrawMesh(pass.g.stream.gpu);
}

}  // namespace engine::gl
