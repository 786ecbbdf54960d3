#include "building/ProceduralRoom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "building/MathUtils.h"
#include "building/MeshHolder.h"
#include "core/RCLogger.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/PolygonClipper.h"
#include "engine/geometry/PolygonTessellator.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane::Designer {

using engine::MeshDraft;
using engine::Path2;
using engine::Paths2;
using engine::Vector2;
using engine::Vector3;
using Maths::MathUtils;
using Maths::PlanType;

namespace {
// The draft each room wall is made in before it is copied into its mesh.
MeshDraft& WallScratch() {
    static MeshDraft draft("WallFull");
    return draft;
}

// Same as draft.Add(engine::FromMesh(mesh)), without the copy in between.
void AppendMesh(MeshDraft& draft, const engine::Mesh& mesh) {
    const size_t n = mesh.vertices.size();
    const bool normals = mesh.normals.size() == n, uv = mesh.uv.size() == n,
               colors = mesh.colors.size() == n;
    const int base = draft.vertexCount();
    draft.Reserve(static_cast<int>(n), static_cast<int>(mesh.triangles.size()));
    draft.vertices.insert(draft.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    if (normals)
        draft.normals.insert(draft.normals.end(), mesh.normals.begin(), mesh.normals.end());
    else
        draft.normals.resize(draft.normals.size() + n, Vector3(0.0f));
    if (uv)
        draft.uv.insert(draft.uv.end(), mesh.uv.begin(), mesh.uv.end());
    else
        draft.uv.resize(draft.uv.size() + n, Vector2(0.0f));
    if (colors)
        draft.colors.insert(draft.colors.end(), mesh.colors.begin(), mesh.colors.end());
    else
        draft.colors.resize(draft.colors.size() + n, engine::Color::white());
    for (int t : mesh.triangles) draft.triangles.push_back(t + base);
}

}  // namespace

engine::Quaternion ProceduralRoom::AlongX(const Vector3& to) {
    const Vector3 d = engine::Normalized(to);
    if (d == Vector3(0.0f)) return engine::QuatIdentity();
    const float w = 1.0f + d.x;
    // Straight back along -x: half a turn about the vertical keeps walls upright.
    if (w < 1e-6f) return engine::Quaternion(0.0f, 0.0f, 1.0f, 0.0f);
    // Half-way quaternion between +x and d: axis cross(+x, d) = (0, -d.z, d.y).
    return glm::normalize(engine::Quaternion(w, 0.0f, -d.z, d.y));
}

// ---- Generators ----

bool ProceduralRoom::ComputeWallContours(std::span<const Vector3> outline, float thickness,
                                         WallContours& out) {
    out.outer.clear();
    out.inner.clear();
    // The offset alone keeps only the part wound like the lowest corner of a crossing outline.
    const Paths2 parts = SimpleParts(outline);
    engine::PolygonOffsetter offsetter(2.0, 0.25);
    if (parts.size() == 1) {
        if (!offsetter.AddPath(parts.front(), engine::JoinType::Miter)) return false;
    } else {
        if (parts.empty()) return false;
        offsetter.AddPaths(parts, engine::JoinType::Miter);
    }
    Paths2 normalOut, innerOut;
    if (!offsetter.Offset(normalOut, 0.0) || normalOut.empty()) return false;
    for (const Path2& c : normalOut)
        out.outer.push_back(MathUtils::ConvertVector2To3(c, PlanType::XZ));
    if (!offsetter.Offset(innerOut, -static_cast<double>(thickness)) || innerOut.empty())
        return false;
    for (const Path2& c : innerOut)
        out.inner.push_back(MathUtils::ConvertVector2To3(c, PlanType::XZ));
    return true;
}

namespace {
// An outline edge and where it lies, in the plan.
struct Edge {
    Vector2 a, dir, left;  // start, unit direction, unit normal into the room
    float len;
};

Edge MakeEdge(const Vector3& p, const Vector3& q) {
    Edge e;
    e.a = {p.x, p.z};
    const Vector2 d = Vector2(q.x, q.z) - e.a;
    e.len = std::sqrt(d.x * d.x + d.y * d.y);
    e.dir = e.len > 0.0f ? d / e.len : Vector2(0.0f);
    e.left = {-e.dir.y, e.dir.x};
    return e;
}

// How well the inner edge p-q lies on `edge` moved `thickness` into the room: the length they
// share along the edge, or -inf when either end is off the moved line (a corner cut, or another
// edge). The integer offset rounds to 0.01 mm; a millimetre is far inside any real mismatch.
float MatchScore(const Edge& edge, const Vector3& p, const Vector3& q, float thickness) {
    constexpr float kTolerance = 1e-3f;
    const Vector2 u = Vector2(p.x, p.z) - edge.a, v = Vector2(q.x, q.z) - edge.a;
    if (std::fabs(glm::dot(u, edge.left) - thickness) > kTolerance ||
        std::fabs(glm::dot(v, edge.left) - thickness) > kTolerance)
        return -std::numeric_limits<float>::infinity();
    const float s0 = glm::dot(u, edge.dir), s1 = glm::dot(v, edge.dir);
    if (!(s1 > s0)) return -std::numeric_limits<float>::infinity();  // runs the other way
    return std::min(s1, edge.len) - std::max(s0, 0.0f);
}

// For every inner edge (contour by contour, all contours in one run) the outline edge it came
// from, or -1.
void MatchSourceEdges(std::span<const Edge> edges, const std::vector<std::vector<Vector3>>& inner,
                      float thickness, std::span<int> sources) {
    const int count = static_cast<int>(edges.size());
    size_t at = 0;
    for (const auto& contour : inner) {
        const size_t n = contour.size();
        int guess = 0;
        for (size_t i = 0; i < n; ++i) {
            int& source = sources[at + i];
            source = -1;
            const Vector3 &p = contour[i], &q = contour[(i + 1) % n];
            // Contours usually keep the outline's order: try the edge after the last match first.
            if (count > 0 && MatchScore(edges[guess % count], p, q, thickness) > 0.0f) {
                source = guess % count;
            } else {
                float best = -std::numeric_limits<float>::infinity();
                for (int k = 0; k < count; ++k) {
                    const float score = MatchScore(edges[k], p, q, thickness);
                    if (score > best) {
                        best = score;
                        source = k;
                    }
                }
                // A moved edge that shares no length with its source is a corner artefact.
                if (!(best > -thickness - 1e-3f)) source = -1;
            }
            if (source >= 0) guess = source + 1;
        }
        at += n;
    }
}

// The outline edges of a room being planned, kept from one room to the next. Main thread only.
struct PlanScratch {
    std::vector<Edge> edges;
    std::vector<ProceduralSpace::WallSegment> outline;
    std::vector<int> sources;
};

PlanScratch& PlanArrays() {
    static PlanScratch scratch;
    return scratch;
}

std::vector<ProceduralRoom::PlannedWall>& PlannedWalls() {
    static std::vector<ProceduralRoom::PlannedWall> walls;
    return walls;
}

size_t EdgeCount(const std::vector<std::vector<Vector3>>& contours) {
    size_t n = 0;
    for (const auto& c : contours) n += c.size();
    return n;
}
}  // namespace

std::vector<ProceduralRoom::BuiltWall> ProceduralRoom::CreateRoomWalls(
    const WallContours& contours, std::span<const GenericOpening> openings,
    const BuildSettings& settings) {
    std::vector<BuiltWall> result;
    std::vector<PlannedWall> planned = PlanRoomWalls(contours, openings, settings);
    result.reserve(planned.size());
    for (PlannedWall& p : planned)
        result.push_back({p.wall, CreateWallWithOpening(
                                      p.wall.start, p.wall.end, settings.wallsHeight, p.openings,
                                      true, settings.interiorWallThickness, settings.doorsHeight)});
    return result;
}

std::vector<ProceduralRoom::PlannedWall> ProceduralRoom::PlanRoomWalls(
    const WallContours& contours, std::span<const GenericOpening> openings,
    const BuildSettings& settings) {
    std::vector<PlannedWall> result;
    PlanRoomWalls(contours, openings, settings, result);
    return result;
}

void ProceduralRoom::PlanRoomWalls(const WallContours& contours,
                                   std::span<const GenericOpening> openings,
                                   const BuildSettings& settings,
                                   std::vector<PlannedWall>& result) {
    PlanScratch& scratch = PlanArrays();
    std::vector<Edge>& edges = scratch.edges;
    std::vector<WallSegment>& outline = scratch.outline;
    edges.clear();
    outline.clear();
    for (const auto& part : contours.outer)
        for (size_t i = 0; i < part.size(); ++i) {
            const Vector3& q = part[(i + 1) % part.size()];
            edges.push_back(MakeEdge(part[i], q));
            outline.push_back({part[i], q});
        }
    const size_t count = EdgeCount(contours.inner);
    scratch.sources.resize(count);
    MatchSourceEdges(edges, contours.inner, settings.interiorWallThickness, scratch.sources);

    // Entries already there keep the room of their opening lists.
    result.resize(count);
    size_t j = 0;
    for (const auto& contour : contours.inner)
        for (size_t i = 0; i < contour.size(); ++i, ++j) {
            PlannedWall& w = result[j];
            w.wall = RoomWall{contour[i], contour[(i + 1) % contour.size()], scratch.sources[j], 0};
            w.openings.clear();
        }

    // Each opening goes to one wall: the nearest of those standing on its outline edge, so that
    // an edge split by the offset still cuts the hole where it stands. A wall matched to another
    // edge on the same line (the offset swallowed a thin part between them) stands on it too.
    // Only when the offset swallowed the edge itself does the nearest wall take it, if that
    // stands within a wall thickness and the snap distance.
    const std::vector<int> onEdge = NearestWalls(openings, outline);
    const float thickness = settings.interiorWallThickness;
    for (size_t k = 0; k < openings.size(); ++k) {
        if (onEdge[k] < 0) continue;
        const Edge& edge = edges[static_cast<size_t>(onEdge[k])];
        const Vector3& q = openings[k].worldPos;
        int best = -1;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (int pass = 0; pass < 2 && best < 0; ++pass) {
            if (pass == 1) bestDistance = thickness + OpeningSnapDistance;
            for (size_t i = 0; i < result.size(); ++i) {
                const RoomWall& w = result[i].wall;
                if (pass == 0 && w.sourceEdge != onEdge[k] &&
                    MatchScore(edge, w.start, w.end, thickness) ==
                        -std::numeric_limits<float>::infinity())
                    continue;
                const float d = MathUtils::DistancePointLine(q, w.start, w.end);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = static_cast<int>(i);
                }
            }
        }
        if (best < 0) continue;
        const RoomWall& wall = result[static_cast<size_t>(best)].wall;
        PlannedWall& claimed = result[static_cast<size_t>(best)];
        GenericOpening& copy = claimed.openings.emplace_back(openings[k]);
        copy.xPos =
            engine::Distance(wall.start, MathUtils::ProjectPointLine(q, wall.start, wall.end));
        claimed.wall.holes = static_cast<int>(claimed.openings.size());
    }
}

MeshDraft ProceduralRoom::CreateFloor(std::span<const Vector3> outline, float wallsHeight,
                                      const engine::Color& color) {
    return CreateFloor(std::vector<std::vector<Vector3>>{{outline.begin(), outline.end()}},
                       wallsHeight, color);
}

MeshDraft ProceduralRoom::CreateFloor(const std::vector<std::vector<Vector3>>& contours,
                                      float wallsHeight, const engine::Color& color) {
    engine::PolygonTessellator tess;
    for (const auto& c : contours) tess.AddContour(c);
    MeshDraft draft = tess.Tessellate(engine::WindingRule::Odd, Vector3(0, 1, 0), true);
    draft.uv = MathUtils::GenerateUVs(draft.vertices, wallsHeight, wallsHeight, PlanType::XZ, true);
    draft.Paint(color);
    return draft;
}

// ---- The component ----

void ProceduralRoom::Generate(std::vector<Vector3> worldPosList) {
    if (!AllFinite(worldPosList, "[ProceduralRoom] Room")) {
        GenerateEmpty();
        return;
    }
    normalRoomPoints = MathUtils::GetClockwise(std::move(worldPosList), PlanType::XZ);
    GenerateWalls();
    GenerateFloor();
    GenerateCeiling();
    GenerateRoomBox();
    SetupReflection();
    AddMeshColliders();
}

void ProceduralRoom::GenerateWalls() {
    WallContours contours;
    const bool hasWalls =
        ComputeWallContours(normalRoomPoints, buildSettings.interiorWallThickness, contours);
    // The floor covers the outline's parts even when there is no room for walls.
    outlineParts = contours.outer;
    if (!hasWalls) {
        RCLogger::LogWarning("[ProceduralRoom] " + gameObject()->name +
                                 ": walls not built, the outline has no room inside its walls",
                             RCLogger::LogCategory::Building);
        // A crossing outline that is one part: the floor covers that part, not the even-odd
        // fill of the crossing corners.
        if (outlineParts.size() == 1 &&
            MathUtils::IsSelfCrossing(MathUtils::ConvertVector3To2(normalRoomPoints, PlanType::XZ)))
            normalRoomPoints = outlineParts.front();
        // Walls of an earlier, wider outline must not stay standing.
        innerRoomPoints.clear();
        innerContours.clear();
        roomWalls.clear();
        InitSeparateWallsList(0);
        return;
    }
    std::span<const GenericOpening> ops;
    if (openings) ops = *openings;

    // The wall objects come first: making them runs their Awake, and nothing may run between
    // planning the walls in the shared working lists below and drafting them.
    const int count = static_cast<int>(EdgeCount(contours.inner));
    InitSeparateWallsList(count);
    for (int i = 0; i < count; ++i) GetOrCreateSeparateWallMeshFilter(i);
    std::vector<PlannedWall>& planned = PlannedWalls();
    PlanRoomWalls(contours, ops, buildSettings, planned);

    innerContours = std::move(contours.inner);
    innerRoomPoints = innerContours.front();
    if (outlineParts.size() == 1) normalRoomPoints = outlineParts.front();
    roomWalls.clear();
    roomWalls.reserve(planned.size());
    // Each wall is drafted in the one working draft, whose arrays stay warm and keep their room,
    // and copied into its mesh at its exact size.
    MeshDraft& draft = WallScratch();
    for (size_t i = 0; i < planned.size(); ++i) {
        const RoomWall& wall = planned[i].wall;
        roomWalls.push_back(wall);
        engine::MeshFilter* holder = separateWallsList[i].get();
        if (!holder) continue;
        draft.Clear();
        AppendWallWithOpening(draft, wall.start, wall.end, buildSettings.wallsHeight,
                              planned[i].openings, true, buildSettings.interiorWallThickness,
                              buildSettings.doorsHeight);
        draft.colors.clear();  // walls are coloured by their material only
        MeshHolder::SetMesh(holder, std::as_const(draft));
    }
}

void ProceduralRoom::GenerateFloor() {
    if (!floor) return;
    // Several parts only when the outline crossed itself; otherwise the cleaned outline.
    MeshHolder::SetMesh(
        floor.get(),
        outlineParts.size() > 1
            ? CreateFloor(outlineParts, buildSettings.wallsHeight, roomVertexColor)
            : CreateFloor(normalRoomPoints, buildSettings.wallsHeight, roomVertexColor));
}

void ProceduralRoom::GenerateCeiling() {
    if (!ceiling) return;
    MeshDraft draft;
    if (floor && floor->sharedMesh) draft = engine::FromMesh(*floor->sharedMesh);
    draft.name = "Ceiling";
    draft.Move(Vector3(0, buildSettings.wallsHeight, 0)).Paint(roomVertexColor);
    // The collider keeps the up-facing side.
    if (auto* col = ceiling->GetComponent<engine::MeshCollider>())
        col->sharedMesh = engine::ToMesh(draft);
    draft.FlipFaces();
    MeshHolder::SetMesh(ceiling.get(), std::move(draft));
}

void ProceduralRoom::GenerateRoomBox() {
    if (!roomBox) return;
    MeshDraft box("RoomBox");
    const std::array<engine::MeshFilter*, 3> parts{walls.get(), floor.get(), ceiling.get()};
    int vertexCount = 0, indexCount = 0;
    for (engine::MeshFilter* part : parts)
        if (part && part->sharedMesh) {
            vertexCount += part->sharedMesh->vertexCount();
            indexCount += static_cast<int>(part->sharedMesh->triangles.size());
        }
    box.Reserve(vertexCount, indexCount);  // the arrays grow once
    for (engine::MeshFilter* part : parts)
        if (part && part->sharedMesh) AppendMesh(box, *part->sharedMesh);
    box.name = "RoomBox";
    if (roomBoxFlipCollider) box.FlipFaces();
    box.Paint(roomVertexColor);
    auto mesh = engine::ToMesh(std::move(box));
    MeshHolder::SetMesh(roomBox.get(), mesh);
    if (auto* col = roomBox->GetComponent<engine::MeshCollider>()) col->sharedMesh = mesh;
}

void ProceduralRoom::SetupReflection() {
    engine::ReflectionProbe* probe = reflectionProbe.get();
    if (!probe) return;
    // The walls node never holds a mesh, so the box is fitted around its wall objects.
    engine::Bounds box;
    bool any = false;
    // The wall objects hang under the walls node: its world matrix is worked out once for all,
    // giving what each object's own localToWorldMatrix would.
    const engine::Transform* node = walls ? walls->transform() : nullptr;
    const engine::Matrix4x4 nodeWorld = node ? node->localToWorldMatrix() : engine::Matrix4x4(1.0f);
    auto worldOf = [&](const engine::Transform* t) {
        if (t == node) return nodeWorld;
        if (node && t->parent() == node)
            return nodeWorld * engine::TRS(t->localPosition, t->localRotation, t->localScale);
        return t->localToWorldMatrix();
    };
    auto add = [&](engine::MeshFilter* holder) {
        if (!holder || !holder->sharedMesh || holder->sharedMesh->empty()) return;
        // A holder's renderer bounds are its mesh bounds in the world.
        const engine::Bounds b =
            engine::TransformBounds(worldOf(holder->transform()), holder->sharedMesh->bounds);
        if (any)
            box.Encapsulate(b);
        else
            box = b;
        any = true;
    };
    add(walls.get());
    for (const auto& wall : separateWallsList) add(wall.get());
    if (!any) {
        auto* r = walls ? walls->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!r) return;
        box = r->bounds();
    }
    // Probe boxes do not turn: the centre is an offset from the probe along world axes.
    probe->center = box.center - probe->transform()->position();
    probe->size = box.size();
}

void ProceduralRoom::AddMeshColliders() {
    if (!addMeshColliders) return;
    MeshHolder::AddMeshColliderIfMissing(walls.get());
    MeshHolder::AddMeshColliderIfMissing(floor.get());
    MeshHolder::AddMeshColliderIfMissing(ceiling.get());
    for (const auto& wall : separateWallsList) MeshHolder::AddMeshColliderIfMissing(wall.get());
}

void ProceduralRoom::GenerateEmpty() {
    MeshHolder::Clear(walls.get());
    MeshHolder::Clear(floor.get());
    MeshHolder::Clear(ceiling.get());
    MeshHolder::Clear(roomBox.get());
    // These colliders hold their own meshes; an empty room must not stay solid.
    for (engine::MeshFilter* part : {ceiling.get(), roomBox.get()})
        if (part)
            if (auto* col = part->GetComponent<engine::MeshCollider>()) col->sharedMesh.reset();
    for (const auto& wall : separateWallsList) MeshHolder::Clear(wall.get());
    outlineParts.clear();
    innerContours.clear();
    roomWalls.clear();
}

void ProceduralRoom::InitSeparateWallsList(int count) {
    for (size_t i = static_cast<size_t>(std::max(count, 0)); i < separateWallsList.size(); ++i)
        MeshHolder::Clear(separateWallsList[i].get());
}

engine::MeshFilter* ProceduralRoom::GetOrCreateSeparateWallMeshFilter(int id) {
    const int count = static_cast<int>(separateWallsList.size());
    if (id > count || id < 0)
        throw std::out_of_range("You must first create wall id:" + std::to_string(count) +
                                " before trying to get/create id:" + std::to_string(id));
    if (id == count) separateWallsList.emplace_back(CreateWallObject(id));
    return separateWallsList[static_cast<size_t>(id)].get();
}

engine::MeshFilter* ProceduralRoom::CreateWallObject(int id) {
    engine::MeshFilter* model = walls.get();
    engine::Transform* parent = model ? model->transform() : transform();
    engine::GameObject* go = engine::GameObject::Create("Wall" + std::to_string(id), parent);
    auto* holder = go->AddComponent<engine::MeshFilter>();
    auto* modelRenderer = model ? model->GetComponent<engine::MeshRenderer>() : nullptr;
    auto* renderer = go->AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
        if (!modelRenderer) return;
        r.sharedMaterials = modelRenderer->sharedMaterials;
        r.shadowCastingMode = modelRenderer->shadowCastingMode;
        r.receiveShadows = modelRenderer->receiveShadows;
    });
    renderer->SetEnabled(true);
    if (model) {
        go->tag = model->gameObject()->tag;
        go->layer = model->gameObject()->layer;
        if (auto* modelCol = model->GetComponent<engine::MeshCollider>()) {
            go->AddComponent<engine::MeshCollider>([&](engine::MeshCollider& c) {
                c.convex = modelCol->convex;
                c.isTrigger = modelCol->isTrigger;
            });
        }
    }
    return holder;
}

}  // namespace Corvane::Designer
