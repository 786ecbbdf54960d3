/*
 * Draws a coloured ring around the outlined objects of a frame. Outlines are grouped by look, and
 * each group goes through the same steps: find its items in the frame, draw them white into a
 * shared mask, compute the screen rectangle they cover, then filter the mask into the target
 * inside that rectangle. The mask is cleared and reused for each group, so a group's ring must be
 * drawn before the next mask.
 */
#include "engine/render/gl/OutlinePass.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/gl/RenderPass.h"

namespace engine::gl {

namespace {

struct PixelRect {
    int x0, y0, x1, y1;
};

// Outlines of one look are drawn as one: a module made of several parts gets a single ring
// around all of them instead of rings over its own parts.
struct OutlineGroup {
    const Outline* look;
    std::vector<const MeshRenderer*> renderers;
};

// Widths are compared exactly: 2.0 and 2.001 make two groups and so two rings.
bool SameLook(const Outline& a, const Outline& b) {
    return a.color == b.color && a.width == b.width;
}

// Groups keep the order in which their look first appears, and `look` points at that first
// outline. A renderer named by two outlines is listed twice, which does not draw it twice:
// OutlinedItems walks the frame's items and only asks whether each is in the list.
std::vector<OutlineGroup> GroupByLook(const std::vector<const Outline*>& outlines) {
    std::vector<OutlineGroup> groups;
    for (const Outline* o : outlines) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const OutlineGroup& g) { return SameLook(*g.look, *o); });
        if (it == groups.end()) it = groups.insert(groups.end(), OutlineGroup{o, {}});
        for (const Ref<MeshRenderer>& r : o->renderers)
            if (r) it->renderers.push_back(r.get());
        // Only an empty list falls back to the renderers found through the object; a list holding
        // nothing but null references adds none.
        if (o->renderers.empty())
            for (MeshRenderer* r : o->gameObject()->GetComponentsInChildren<MeshRenderer>())
                it->renderers.push_back(r);
    }
    return groups;
}

// Only what is drawn this frame can be outlined.
std::vector<const DrawItem*> OutlinedItems(RenderPass& pass, const OutlineGroup& group) {
    const auto& rs = group.renderers;
    std::vector<const DrawItem*> items;
    for (DrawItem& d : pass.frame.items) {
        if (!d.visible || std::find(rs.begin(), rs.end(), d.renderer) == rs.end()) continue;
        // RenderPass::Run fetches no mesh for batched items, so theirs is fetched here: the mask
        // needs the part alone, not the batch it was merged into.
        if (!d.gpu) d.gpu = pass.g.meshes.Get(d.mesh, Stats().meshUploads);
        if (d.gpu) items.push_back(&d);
    }
    return items;
}

// Draws the items white into the cleared mask; returns their world box.
Bounds DrawMask(RenderPass& pass, const std::vector<const DrawItem*>& items) {
    pass.g.outlineMask.Bind();
    glViewport(0, 0, pass.width, pass.height);
    // glClear obeys the scissor and the colour mask, so both are reset first. Without depth test
    // and culling, parts behind other objects and back faces count towards the shape too.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    const MaskProgram& mp = pass.g.programs.mask;
    glUseProgram(mp.id);
    // The program was changed without UseLit, so the pass must forget its current one; otherwise a
    // later UseLit could skip binding.
    pass.current = nullptr;
    UniformMatrix(mp.viewProj, pass.viewProj);
    glUniform4f(mp.color, 1, 1, 1, 1);
    // Starts from a real item, as a default box could pull in a place where nothing is. `items`
    // must not be empty; DrawOutlines checks that.
    Bounds box = items.front()->bounds;
    for (const DrawItem* d : items) {
        UniformMatrix(mp.model, d->model);
        pass.DrawMesh(*d->gpu);
        box.Encapsulate(d->bounds);
    }
    return box;
}

// The screen rectangle of `box` widened by the outline's width and two pixels, clamped to the
// target; nothing when the box reaches behind the camera (then the whole screen is filtered).
std::optional<PixelRect> ScreenRect(const RenderPass& pass, const Bounds& box, float w) {
    Vector2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 is binary 101 and takes +x, -y, +z.
        const Vector3 c = box.center + Vector3(i & 1 ? box.extents.x : -box.extents.x,
                                               i & 2 ? box.extents.y : -box.extents.y,
                                               i & 4 ? box.extents.z : -box.extents.z);
        const Vector4 clip = pass.viewProj * Vector4(c, 1.0f);
        // Dividing by a w near zero or below it would throw the corner far off or mirror it to the
        // other side.
        if (clip.w <= 1e-4f) return std::nullopt;
        const Vector2 px((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(pass.width),
                         (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(pass.height));
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    // With width 800 and w = 4, lo.x = 3.5 gives floor(-2.5) = -3, clamped to 0, and hi.x = 790.2
    // gives ceil(796.2) = 797.
    return PixelRect{std::clamp(static_cast<int>(std::floor(lo.x - w - 2)), 0, pass.width),
                     std::clamp(static_cast<int>(std::floor(lo.y - w - 2)), 0, pass.height),
                     std::clamp(static_cast<int>(std::ceil(hi.x + w + 2)), 0, pass.width),
                     std::clamp(static_cast<int>(std::ceil(hi.y + w + 2)), 0, pass.height)};
}

void DrawRing(RenderPass& pass, const Outline& o, float w) {
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: a ring of alpha 0.5
    // over 1 gives 0.5 + 0.5 = 1, while GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const OutlineProgram& op = pass.g.programs.outline;
    glUseProgram(op.id);
    glUniform2f(op.texel, 1.0f / static_cast<float>(pass.width),
                1.0f / static_cast<float>(pass.height));
    glUniform1f(op.width, w);
    glUniform4f(op.color, o.color.r, o.color.g, o.color.b, o.color.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pass.g.outlineMask.color);
    glBindVertexArray(pass.g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++Stats().drawCalls;
}

}  // namespace

void DrawOutlines(RenderPass& pass, GLint target) {
    if (pass.frame.outlines.empty()) return;
    pass.g.outlineMask.ColorTexture(pass.width, pass.height);
    for (const OutlineGroup& group : GroupByLook(pass.frame.outlines)) {
        const Outline* o = group.look;
        const std::vector<const DrawItem*> items = OutlinedItems(pass, group);
        if (items.empty()) continue;
        const Bounds box = DrawMask(pass, items);

        // DrawMask leaves the mask bound as the framebuffer. DrawRing samples the mask, and
        // reading a texture while drawing into it is undefined in GL.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, pass.width, pass.height);
        // Only the screen rectangle around the object needs the wide filter.
        const float w = std::max(o->width, 0.0f);
        if (const auto rect = ScreenRect(pass, box, w)) {
            // A box off one side clamps to an empty rectangle: at width 800, a box from x = 900 to
            // 950 gets 800 for both edges.
            if (rect->x1 <= rect->x0 || rect->y1 <= rect->y0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(rect->x0, rect->y0, rect->x1 - rect->x0, rect->y1 - rect->y0);
        }
        DrawRing(pass, *o, w);
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine::gl
