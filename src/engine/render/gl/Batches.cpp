/*
 * Merges draw items that have stopped changing into shared world-space buffers. Process hashes the
 * state of each item, remembers the frame in which that hash last changed, and groups the settled
 * items by material, flags and cell. A group's buffer is refilled only when its list of ids and
 * hashes differs from the stored one; its members are then marked and one item stands in for them.
 * Tracks, batches and the frame counter live on between calls, so Process has to run once per
 * frame for the settle time to be in frames.
 */
#include "engine/render/gl/Batches.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::gl {

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Covers what the merged buffer and its grouping depend on. The material counts by address only:
// the buffer holds no material values, so editing a material in place causes no rebuild.
std::uint64_t Signature(const DrawItem& d) {
    std::uint64_t h = 1469598103934665603ull;
    h = Mix(h, reinterpret_cast<std::uintptr_t>(d.mesh.get()));
    h = Mix(h, d.mesh->version);
    h = Mix(h, d.mesh->vertices.size());
    h = Mix(h, d.mesh->triangles.size());
    h = Mix(h, reinterpret_cast<std::uintptr_t>(d.material));
    h = Mix(h, (d.visible ? 1u : 0u) | (d.casts ? 2u : 0u) | (d.receives ? 4u : 0u));
    // Compares the matrix by its exact bits, so even the smallest movement counts as a change.
    std::uint32_t bits[16];
    std::memcpy(bits, &d.model[0][0], sizeof bits);
    for (std::uint32_t b : bits) h = Mix(h, b);
    return h;
}

// floor rather than a plain cast: x = -1 belongs to cell -1, while truncation would put it in cell
// 0 and make that cell twice as wide.
int CellOf(float v) {
    return static_cast<int>(std::floor(v / Batches::kCell));
}

// Appends `mesh` moved into world space by `model`; mirrored transforms get their triangles
// turned so that fronts stay fronts.
void AppendWorld(const Mesh& mesh, const Matrix4x4& model, std::vector<std::uint8_t>& packed,
                 std::vector<std::uint32_t>& packedIdx, std::vector<std::uint8_t>& out,
                 std::vector<std::uint32_t>& outIdx) {
    PackMesh(mesh, packed, packedIdx);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const bool flip = glm::determinant(glm::mat3(model)) < 0.0f;
    // Indices of the new part start at 0, so they are shifted by the vertices already there: after
    // 100 vertices, index 2 becomes 102.
    const auto base = static_cast<std::uint32_t>(out.size() / kVertexBytes);
    const size_t start = out.size();
    out.insert(out.end(), packed.begin(), packed.end());
    for (size_t off = start; off < out.size(); off += kVertexBytes) {
        // The six leading floats are position and normal; the remaining bytes of each vertex stay
        // as copied.
        float f[6];
        std::memcpy(f, &out[off], sizeof f);
        const Vector3 p = MultiplyPoint3x4(model, Vector3(f[0], f[1], f[2]));
        const Vector3 n = Normalized(normalMatrix * Vector3(f[3], f[4], f[5]));
        const float g[6] = {p.x, p.y, p.z, n.x, n.y, n.z};
        std::memcpy(&out[off], g, sizeof g);
    }
    for (size_t i = 0; i + 2 < packedIdx.size(); i += 3) {
        const std::uint32_t a = packedIdx[i] + base, b = packedIdx[i + 1] + base,
                            c = packedIdx[i + 2] + base;
        if (flip)
            outIdx.insert(outIdx.end(), {a, c, b});
        else
            outIdx.insert(outIdx.end(), {a, b, c});
    }
}

}  // namespace

// Only picks the bucket; Key's operator== decides whether two keys match.
size_t Batches::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(k.material);
    h = Mix(h, static_cast<std::uint64_t>(k.flags));
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.x)));
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.y)));
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.z)));
    return static_cast<size_t>(h);
}

void Batches::Process(std::vector<DrawItem>& items, std::vector<DrawItem>& out, long long& builds) {
    ++frame_;
    struct Member {
        DrawItem* item;
        int id;
        std::uint64_t signature;
    };
    // Members point into `items`, so that vector must not grow during the call, and `out` must be
    // a different one.
    std::unordered_map<Key, std::vector<Member>, KeyHash> groups;
    for (DrawItem& d : items) {
        if (!d.renderer || !d.mesh) continue;
        const int id = d.renderer->GetInstanceID();
        const std::uint64_t sig = Signature(d);
        Track& t = tracks_[id];
        // frame_ is at least 1 here, so a seenAt of 0 can only mean a new track.
        if (t.seenAt == 0 || t.signature != sig) {
            t.signature = sig;
            t.changedAt = frame_;
        }
        t.seenAt = frame_;
        // An item changed in frame 10 is first batched in frame 18; until then it stays unmarked.
        if (frame_ - t.changedAt < kSettleFrames || Magnitude(d.bounds.extents) < kSmall) continue;
        const Vector3 c = d.bounds.center;
        const Key key{d.material, (d.visible ? 1 : 0) | (d.casts ? 2 : 0) | (d.receives ? 4 : 0),
                      CellOf(c.x), CellOf(c.y), CellOf(c.z)};
        groups[key].push_back({&d, id, sig});
    }

    for (auto& [key, members] : groups) {
        // A lone mesh is drawn from its own buffers; copying it would gain nothing.
        if (members.size() < 2) continue;
        // Sorting by id makes the member list independent of the order of `items`, so a mere
        // reordering rebuilds nothing.
        std::sort(members.begin(), members.end(),
                  [](const Member& a, const Member& b) { return a.id < b.id; });
        // A key used for the first time gets an empty batch here, which fails the test below and
        // is built.
        Batch& b = batches_[key];
        bool same = b.members.size() == members.size() && b.gpu.vao;
        for (size_t i = 0; same && i < members.size(); ++i)
            same =
                b.members[i].first == members[i].id && b.members[i].second == members[i].signature;
        if (!same) {
            b.members.clear();
            vertices_.clear();
            indices_.clear();
            // Starts from a current member, so the box does not keep space covered by former ones.
            b.bounds = members.front().item->bounds;
            for (const Member& m : members) {
                b.members.emplace_back(m.id, m.signature);
                AppendWorld(*m.item->mesh, m.item->model, part_, partIndices_, vertices_, indices_);
                b.bounds.Encapsulate(m.item->bounds);
            }
            UploadMesh(b.gpu, vertices_, indices_, false);
            ++builds;
        }
        b.usedAt = frame_;
        for (const Member& m : members) m.item->batched = true;
        // Any member would do: material and flags are part of the key and thus equal across the
        // group.
        const DrawItem& first = *members.front().item;
        DrawItem batch;
        batch.gpu = b.gpu.indexCount > 0 ? &b.gpu : nullptr;
        batch.material = first.material;
        batch.bounds = b.bounds;
        batch.visible = first.visible;
        batch.casts = first.casts;
        batch.receives = first.receives;
        if (batch.gpu) out.push_back(batch);
    }

    // Forget what has not been seen for a while: destroyed renderers, batches of old layouts.
    if (frame_ % 120 == 0) {
        // The sweep runs every 120 frames, so an entry goes 241 to 360 frames after its last use.
        // A renderer that returns later has to settle again.
        for (auto it = tracks_.begin(); it != tracks_.end();)
            it = frame_ - it->second.seenAt > 240 ? tracks_.erase(it) : std::next(it);
        for (auto it = batches_.begin(); it != batches_.end();) {
            if (frame_ - it->second.usedAt > 240) {
                // The GL objects go first, since erasing the entry loses their handles. Groups
                // that shrank below two members also end here, as their usedAt no longer advances.
                DeleteMesh(it->second.gpu);
                it = batches_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Without `deleteObjects` the handles are simply dropped and DeleteMesh is not called, which suits
// a context that no longer exists. The next Process treats each renderer as new.
void Batches::Release(bool deleteObjects) {
    if (deleteObjects)
        for (auto& [k, b] : batches_) DeleteMesh(b.gpu);
    batches_.clear();
    tracks_.clear();
}

}  // namespace engine::gl
