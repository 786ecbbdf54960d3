#include "app/EditorGround.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/MeshDraft.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace Tovrin {

using namespace engine;

namespace {

const Color kPaper{0.765f, 0.775f, 0.785f, 1.0f};
const Color kMinorLine{0.640f, 0.670f, 0.710f, 1.0f};
const Color kMajorLine{0.470f, 0.540f, 0.650f, 1.0f};
const Color kSurround{0.720f, 0.730f, 0.740f, 1.0f};
// How far the plain ground and the collider reach beyond the grid.
constexpr float kSurroundMargin = 400.0f;

// Coverage of a line of half width `half` (pixels) whose centres lie every `spacing` pixels from
// 0, at pixel centre `x`: 1 on the line, fading to 0 over one pixel at its sides.
float LineCover(float x, float spacing, float half) {
    const float d = std::fabs(x - std::round(x / spacing) * spacing);
    return std::clamp(half + 0.5f - d, 0.0f, 1.0f);
}

Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

std::shared_ptr<Material> Flat(const char* name, Color color, std::shared_ptr<Texture2D> picture) {
    auto m = std::make_shared<Material>(name);
    m->color = color;
    if (picture) m->SetMainTexture(std::move(picture));
    return m;
}

GameObject* Sheet(const char* name, Transform* parent, const MeshDraft& draft,
                  std::shared_ptr<Material> material) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->SetMesh(ToMesh(draft));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    r->shadowCastingMode = ShadowCastingMode::Off;
    return go;
}

}  // namespace

std::shared_ptr<Texture2D> MakeGridPicture(int size, int cells) {
    auto t = std::make_shared<Texture2D>(size, size);
    const float s = static_cast<float>(size);
    const float cell = s / static_cast<float>(std::max(cells, 1));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The metre line straddles the picture's edge, half on each tiled neighbour.
            const float major = std::max(LineCover(px, s, 2.5f), LineCover(py, s, 2.5f));
            const float minor = std::max(LineCover(px, cell, 1.0f), LineCover(py, cell, 1.0f));
            t->SetPixel(x, y, Mix(Mix(kPaper, kMinorLine, minor), kMajorLine, major));
        }
    return t;
}

GameObject* MakeEditorGround(const Bounds& reference) {
    GameObject* ground = GameObject::Create("Ground");
    const Vector3 min = reference.min(), size = reference.size();
    // The grid's picture is one metre: one tile per metre of the rectangle.
    auto gridMaterial = Flat("Grid", Color::white(), MakeGridPicture(256, 10));
    gridMaterial->SetMainTextureScale({size.x, size.z});
    // Just under the floors the rooms put at height 0, so that they cover it cleanly.
    Sheet("Grid", ground->transform(),
          MeshDraft::Quad({min.x, -0.02f, min.z}, {size.x, 0.0f, 0.0f}, {0.0f, 0.0f, size.z}),
          gridMaterial);

    // A plain ground under and around the grid: it stays when the grid is hidden in the 3D view.
    const float m = kSurroundMargin;
    Sheet("Plain", ground->transform(),
          MeshDraft::Quad({min.x - m, -0.06f, min.z - m}, {size.x + 2.0f * m, 0.0f, 0.0f},
                          {0.0f, 0.0f, size.z + 2.0f * m}),
          Flat("Plain", kSurround, nullptr));

    auto* collider = ground->AddComponent<BoxCollider>();
    collider->size = {size.x + 2.0f * m, 0.1f, size.z + 2.0f * m};
    collider->center = {reference.center.x, -0.05f, reference.center.z};
    return ground;
}

}  // namespace Tovrin
