#include "app/EditorGround.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/geometry/MeshDraft.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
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
// Half the side of the lawn's square that takes shadows: the reference rectangle and a margin.
constexpr float kLawnNear = 40.0f;
// The lawn's far tiles, and how many reach out on each side of the middle.
constexpr float kLawnTile = 160.0f;
constexpr int kLawnTiles = 10;
// The lawn's picture covers this many metres.
constexpr float kLawnPictureMetres = 6.0f;
// A duller, darker green than a garden's lawn, so that drawn gardens stand out on it, and how
// much of the picture's mottling is kept.
const Color kMeadow{0.50f, 0.60f, 0.40f, 1.0f};
constexpr float kMeadowContrast = 0.35f;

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

// The far tiles around the near square, each cut where it meets the square.
MeshDraft FarTiles(const Vector3& c, float nearHalf, float y) {
    MeshDraft far;
    const float n0x = c.x - nearHalf, n1x = c.x + nearHalf;
    const float n0z = c.z - nearHalf, n1z = c.z + nearHalf;
    for (int i = -kLawnTiles; i < kLawnTiles; ++i)
        for (int j = -kLawnTiles; j < kLawnTiles; ++j) {
            const float x0 = c.x + static_cast<float>(i) * kLawnTile;
            const float z0 = c.z + static_cast<float>(j) * kLawnTile;
            const float xs[4] = {x0, std::clamp(n0x, x0, x0 + kLawnTile),
                                 std::clamp(n1x, x0, x0 + kLawnTile), x0 + kLawnTile};
            const float zs[4] = {z0, std::clamp(n0z, z0, z0 + kLawnTile),
                                 std::clamp(n1z, z0, z0 + kLawnTile), z0 + kLawnTile};
            // Up to nine parts of the tile; the one inside the near square is left out.
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) {
                    if (a == 1 && b == 1) continue;
                    if (xs[a + 1] <= xs[a] || zs[b + 1] <= zs[b]) continue;
                    far.Add(MeshDraft::Quad({xs[a], y, zs[b]}, {xs[a + 1] - xs[a], 0.0f, 0.0f},
                                            {0.0f, 0.0f, zs[b + 1] - zs[b]}));
                }
        }
    return far;
}

// World-space uvs, so that the picture tiles evenly over near and far parts alike.
void WorldUvs(MeshDraft& d) {
    d.uv.resize(d.vertices.size());
    for (size_t i = 0; i < d.vertices.size(); ++i)
        d.uv[i] = {d.vertices[i].x / kLawnPictureMetres, d.vertices[i].z / kLawnPictureMetres};
}

// The lawn picture with its mottling calmed: repeated over a whole meadow, strong blotches
// would read as a chequer board.
std::shared_ptr<Texture2D> MeadowPicture() {
    auto t = ProceduralTextures::Make(ProceduralTextures::Kind::Grass, 256, kMeadow).albedo;
    const int w = t->width(), h = t->height();
    double sum[3] = {0.0, 0.0, 0.0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = t->GetPixel(x, y);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
        }
    const float n = static_cast<float>(w * h);
    const Color mean(static_cast<float>(sum[0]) / n, static_cast<float>(sum[1]) / n,
                     static_cast<float>(sum[2]) / n, 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = t->GetPixel(x, y);
            t->SetPixel(x, y,
                        Color(mean.r + (c.r - mean.r) * kMeadowContrast,
                              mean.g + (c.g - mean.g) * kMeadowContrast,
                              mean.b + (c.b - mean.b) * kMeadowContrast, 1.0f));
        }
    return t;
}

std::shared_ptr<Material> MeadowMaterial() {
    static std::shared_ptr<Material> shared = [] {
        auto m = std::make_shared<Material>("Meadow");
        m->SetMainTexture(MeadowPicture());
        return m;
    }();
    return shared;
}

}  // namespace

GameObject* MakeLawn(const std::string& name, Transform* parent, const Vector3& center,
                     float nearHalf) {
    GameObject* lawn = GameObject::Create(name, parent);
    constexpr float kY = -0.04f;
    MeshDraft nearDraft =
        MeshDraft::Quad({center.x - nearHalf, kY, center.z - nearHalf},
                        {2.0f * nearHalf, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f * nearHalf});
    MeshDraft farDraft = FarTiles(center, nearHalf, kY);
    for (auto [part, draft, shadows] :
         {std::tuple("Near", &nearDraft, true), std::tuple("Far", &farDraft, false)}) {
        WorldUvs(*draft);
        GameObject* go = Sheet(part, lawn->transform(), *draft, MeadowMaterial());
        go->GetComponent<MeshRenderer>()->receiveShadows = shadows;
    }
    return lawn;
}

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

    // The plain stays flat and shadowless: the lawn takes the house's shadow in the 3D views.
    ground->transform()->Find("Plain")->gameObject()->GetComponent<MeshRenderer>()->receiveShadows =
        false;
    MakeLawn("Lawn", ground->transform(), reference.center, kLawnNear)->SetActive(false);

    auto* collider = ground->AddComponent<BoxCollider>();
    collider->size = {size.x + 2.0f * m, 0.1f, size.z + 2.0f * m};
    collider->center = {reference.center.x, -0.05f, reference.center.z};
    return ground;
}

}  // namespace Tovrin
