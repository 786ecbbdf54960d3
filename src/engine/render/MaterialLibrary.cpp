/*
 * Keeps a table of materials by path and makes each one the first time Get asks for it. An entry
 * starts as a factory plus the key of the pictures it needs, so the table can be built without
 * making a picture. Get, List and Register work on that one table, which Application's reset event
 * swaps for a new one; the picker sets are separate statics and outlive a reset. ApplyDefaults
 * maps each object's name, layer and tag to a path, prepares the pictures of the missing materials
 * in one batch, then assigns through Get.
 */
#include "engine/render/MaterialLibrary.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureCache.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

using Kind = ProceduralTextures::Kind;

// Kind and tint together are the key, so "Wall/Brick" and "ExteriorWall/Brick", both with the
// default tint, ask the cache for the same pictures.
const ProceduralTextures::Pictures& PicturesOf(Kind kind, Color tint) {
    return PictureCache::Get({kind, tint});
}

// Made on the first call and kept for the whole run: a "Materials/DashedLine" rebuilt after a
// reset gets the same texture again.
std::shared_ptr<Texture2D> DashTexture() {
    static std::shared_ptr<Texture2D> dash = ProceduralTextures::Dash();
    return dash;
}

using Factory = std::function<std::shared_ptr<Material>()>;

// An entry with `make` and no `material` is waiting for its first Get. One added or replaced by
// Register has no `make`, only the material it was given. `pictures` is empty for plain colours
// and the dashed line, which take nothing from PictureCache.
struct Entry {
    std::string path;
    Factory make;
    std::shared_ptr<Material> material;                        // made on first Get
    std::optional<PictureCache::Key> pictures = std::nullopt;  // what `make` needs
};

// A textured surface material. Pictures go under "_MainTex" (with "_BumpMap") or, for the
// shared materials the wall picker changes, under "_BaseMap".
Entry Surface(std::string path, std::string name, Kind kind, Color tint, bool baseMap = false) {
    // Captured by value because the factory is stored in the table and runs long after this call
    // returns. The pictures are looked up inside it, not here, so listing a material costs no
    // picture.
    Factory make = [name, kind, tint, baseMap] {
        auto m = std::make_shared<Material>(name);
        const auto& pics = PicturesOf(kind, tint);
        m->SetTexture(baseMap ? "_BaseMap" : Material::MainTexture, pics.albedo);
        m->SetTexture("_BumpMap", pics.normalMap);
        return m;
    };
    // Must be the same kind and tint the factory asks for; with another key, preparing ahead would
    // make a picture that `make` never uses.
    return {std::move(path), std::move(make), nullptr, PictureCache::Key{kind, tint}};
}

Entry Surface(std::string path, std::string name, Kind kind) {
    return Surface(std::move(path), std::move(name), kind, ProceduralTextures::DefaultTint(kind));
}

// Alpha alone does not blend: Material::transparent() looks at the render mode first. Glass with
// alpha 0.35 therefore also passes true; without it the mode would stay Opaque.
Factory Plain(std::string name, Color color, bool transparent = false) {
    return [name, color, transparent] {
        auto m = std::make_shared<Material>(name);
        m->color = color;
        if (transparent) m->renderMode = Material::RenderMode::Transparent;
        return m;
    };
}

// Returns new entries with no material made yet. Their order is the order List reports, and paths
// must be unique since Find stops at the first match; names may repeat, as "Wood" does.
std::vector<Entry> BuiltIns() {
    const Color warm(0.90f, 0.83f, 0.70f), sage(0.70f, 0.78f, 0.68f), sky(0.74f, 0.82f, 0.90f);
    const Color darkWood(0.42f, 0.28f, 0.18f), decking(0.55f, 0.45f, 0.36f);
    const Color whiteBrick(0.88f, 0.86f, 0.82f), slate(0.30f, 0.32f, 0.36f);
    const Color ceiling(0.97f, 0.96f, 0.94f), render(0.92f, 0.88f, 0.80f);
    std::vector<Entry> e = {
        Surface("Wall/Plaster", "Plaster", Kind::Plaster),
        Surface("Wall/Beige", "Beige", Kind::Plaster, warm),
        Surface("Wall/Sage", "Sage", Kind::Plaster, sage),
        Surface("Wall/Sky", "Sky", Kind::Plaster, sky),
        Surface("Wall/Brick", "Brick", Kind::Brick),
        Surface("Wall/Concrete", "Concrete", Kind::Concrete),
        Surface("Wall/Tiles", "Tiles", Kind::WallTiles),
        Surface("Wall/Stone", "Stone", Kind::Stone),
        Surface("Wall/Wood", "Wood", Kind::WoodFloor),

        Surface("Floor/Wood", "Wood", Kind::WoodFloor),
        Surface("Floor/DarkWood", "DarkWood", Kind::WoodFloor, darkWood),
        Surface("Floor/Tiles", "Tiles", Kind::FloorTiles),
        Surface("Floor/Carpet", "Carpet", Kind::Carpet),
        Surface("Floor/Concrete", "Concrete", Kind::Concrete),
        Surface("Floor/Stone", "Stone", Kind::Paving),

        Surface("Outside/Grass", "Grass", Kind::Grass),
        Surface("Outside/Paving", "Paving", Kind::Paving),
        Surface("Outside/Decking", "Decking", Kind::WoodFloor, decking),
        Surface("Outside/Concrete", "Concrete", Kind::Concrete),

        Surface("Ceiling/Plaster", "Plaster", Kind::Plaster, ceiling),
        {"Ceiling/White", Plain("White", Color(0.96f, 0.96f, 0.95f)), nullptr},
        Surface("Ceiling/Wood", "Wood", Kind::WoodFloor),

        Surface("ExteriorWall/Brick", "Brick", Kind::Brick),
        Surface("ExteriorWall/WhiteBrick", "WhiteBrick", Kind::Brick, whiteBrick),
        Surface("ExteriorWall/Plaster", "Plaster", Kind::Plaster, render),
        Surface("ExteriorWall/Stone", "Stone", Kind::Stone),
        Surface("ExteriorWall/Concrete", "Concrete", Kind::Concrete),

        Surface("Roof/Tiles", "Tiles", Kind::RoofTiles),
        Surface("Roof/Slate", "Slate", Kind::RoofTiles, slate),
        Surface("Roof/Concrete", "Concrete", Kind::Concrete),

        // Shared by every interior wall and roof, changed by the wall picker and the views.
        Surface("Materials/Walls", "Walls", Kind::Plaster,
                ProceduralTextures::DefaultTint(Kind::Plaster), true),
        Surface("Materials/Roof", "Roof", Kind::RoofTiles,
                ProceduralTextures::DefaultTint(Kind::RoofTiles), true),
        // Shared by every exterior wall, changed by the building settings' texture picker.
        Surface("Materials/ExteriorWalls", "ExteriorWalls", Kind::Brick,
                ProceduralTextures::DefaultTint(Kind::Brick), true),
        {"Materials/Default", Plain("Default", Color(0.8f, 0.8f, 0.8f)), nullptr},
        {"Materials/Glass", Plain("Glass", Color(0.70f, 0.85f, 0.95f, 0.35f), true), nullptr},
        Surface("Materials/Door", "Door", Kind::WoodFloor, Color(0.60f, 0.42f, 0.26f)),
        {"Materials/Handle", Plain("Handle", Color(0.75f, 0.75f, 0.78f)), nullptr},
        {"Materials/DashedLine",
         [] {
             // Four dashes a metre along the guide line.
             auto m = std::make_shared<Material>("DashedLine");
             m->color = Color(0.16f, 0.45f, 0.95f, 1.0f);
             // The colour's alpha is 1, so Fade would count as opaque here; Transparent blends
             // whatever the alpha.
             m->renderMode = Material::RenderMode::Transparent;
             m->SetMainTexture(DashTexture());
             m->SetMainTextureScale({4.0f, 1.0f});
             return m;
         },
         nullptr},
        {"Materials/OpeningLine", Plain("OpeningLine", Color(1.0f, 0.55f, 0.1f, 0.9f), true),
         nullptr},
        {"Materials/Point", Plain("Point", Color(0.16f, 0.45f, 0.95f)), nullptr},
        {"Materials/PointGhost", Plain("PointGhost", Color(0.16f, 0.45f, 0.95f, 0.45f), true),
         nullptr},
        {"Materials/PointSelected", Plain("PointSelected", Color(1.0f, 0.55f, 0.1f)), nullptr},
        {"Materials/Transparent", Plain("Transparent", Color(1, 1, 1, 0.5f), true), nullptr},
    };
    return e;
}

std::vector<Entry>& Registry() {
    // Runs once, on first use, so the reset handler is added only once. The handler may call
    // Registry() because it runs later, when `entries` is already built. It replaces the whole
    // table, so paths added by Register are gone after a reset, while renderers holding an old
    // material keep it alive through their shared_ptr.
    static std::vector<Entry> entries = [] {
        // Fresh materials for every new application state, so changes made by one run of the
        // scenes (tiling, picked textures) do not leak into the next.
        Application::onReset.Add([] { Registry() = BuiltIns(); });
        return BuiltIns();
    }();
    return entries;
}

// The pointer goes into the table's vector, so use it at once: a Register that appends, or a
// reset, can leave it dangling.
Entry* Find(const std::string& path) {
    auto& r = Registry();
    auto it = std::find_if(r.begin(), r.end(), [&](const Entry& e) { return e.path == path; });
    return it == r.end() ? nullptr : &*it;
}

// Turns "Wall" and "Wall/" alike into "Wall/". The closing slash stops "Wall" from also matching a
// folder whose name merely begins that way. An empty folder stays empty and matches paths at the
// top level.
std::string FolderPrefix(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::Get(const std::string& path) {
    Entry* e = Find(path);
    if (!e) return nullptr;
    // Later calls return the stored pointer, which is what makes the material shared. Exists comes
    // through here too, so asking about a path also makes its material.
    if (!e->material && e->make) e->material = e->make();
    return e->material;
}

std::vector<std::string> MaterialLibrary::List(const std::string& folder) {
    const std::string prefix = FolderPrefix(folder);
    std::vector<std::string> out;
    for (const Entry& e : Registry()) {
        // A path no longer than the prefix has no name left after it, so `rest` below is never
        // empty.
        if (e.path.size() <= prefix.size() || e.path.compare(0, prefix.size(), prefix) != 0)
            continue;
        // With the prefix "Wall/", "Wall/Plaster" leaves "Plaster" and is listed; a path such as
        // "Wall/Old/Plaster" would leave "Old/Plaster" and be skipped as belonging to a deeper
        // folder.
        const std::string rest = e.path.substr(prefix.size());
        if (rest.find('/') == std::string::npos) out.push_back(rest);
    }
    return out;
}

void MaterialLibrary::Register(const std::string& path, std::shared_ptr<Material> material) {
    if (Entry* e = Find(path)) {
        e->material = std::move(material);
        // Without this, registering a null material over a built-in would not last: the next Get
        // would run the factory and bring the built-in back.
        e->make = nullptr;
        return;
    }
    Registry().push_back({path, nullptr, std::move(material)});
}

const std::vector<WallTextureSet>& MaterialLibrary::WallTextureSets() {
    static const std::vector<WallTextureSet> sets = [] {
        // The same numbers as `warm` in BuiltIns, so this choice and "Wall/Beige" share one cache
        // key. Change both together.
        const Color warm(0.90f, 0.83f, 0.70f);
        struct Choice {
            const char* name;
            Kind kind;
            Color tint;
        };
        const Choice choices[] = {
            {"Plaster", Kind::Plaster, ProceduralTextures::DefaultTint(Kind::Plaster)},
            {"Beige", Kind::Plaster, warm},
            {"Brick", Kind::Brick, ProceduralTextures::DefaultTint(Kind::Brick)},
            {"Concrete", Kind::Concrete, ProceduralTextures::DefaultTint(Kind::Concrete)},
            {"Tiles", Kind::WallTiles, ProceduralTextures::DefaultTint(Kind::WallTiles)},
            {"Stone", Kind::Stone, ProceduralTextures::DefaultTint(Kind::Stone)},
            {"Wood", Kind::WoodFloor, ProceduralTextures::DefaultTint(Kind::WoodFloor)},
        };
        std::vector<PictureCache::Key> keys;
        for (const Choice& c : choices) keys.push_back({c.kind, c.tint});
        // Hands over all seven keys before the loop below reads them one by one, so that the
        // pictures can be made together.
        PictureCache::Prepare(keys);
        std::vector<WallTextureSet> out;
        for (const Choice& c : choices) {
            const auto& pics = PicturesOf(c.kind, c.tint);
            out.push_back({c.name, pics.albedo, pics.normalMap,
                           ProceduralTextures::Downsample(*pics.albedo, 64)});
        }
        return out;
    }();
    return sets;
}

namespace {

struct ExteriorChoice {
    const char* name;
    Kind kind;
    Color tint;
};

// The first is the picture exterior walls start with.
std::vector<ExteriorChoice> ExteriorChoices() {
    // Both ExteriorWallTextureSets and StartPictures read this list, so what a host makes ahead
    // matches what the picker needs. The first entry has to keep the kind and tint of
    // "Materials/ExteriorWalls" in BuiltIns.
    return {
        {"Brick", Kind::Brick, ProceduralTextures::DefaultTint(Kind::Brick)},
        {"Plaster", Kind::Plaster, Color(0.92f, 0.88f, 0.80f)},
        {"Stone", Kind::Stone, ProceduralTextures::DefaultTint(Kind::Stone)},
        {"Wood", Kind::WoodFloor, Color(0.50f, 0.36f, 0.24f)},
        {"Concrete", Kind::Concrete, ProceduralTextures::DefaultTint(Kind::Concrete)},
    };
}

}  // namespace

// Built on the first call in the same steps as WallTextureSets. The returned reference stays valid
// across resets because the sets are not part of the table.
const std::vector<WallTextureSet>& MaterialLibrary::ExteriorWallTextureSets() {
    static const std::vector<WallTextureSet> sets = [] {
        using Choice = ExteriorChoice;
        const std::vector<Choice> choices = ExteriorChoices();
        std::vector<PictureCache::Key> keys;
        for (const Choice& c : choices) keys.push_back({c.kind, c.tint});
        PictureCache::Prepare(keys);
        std::vector<WallTextureSet> out;
        for (const Choice& c : choices) {
            const auto& pics = PicturesOf(c.kind, c.tint);
            out.push_back({c.name, pics.albedo, pics.normalMap,
                           ProceduralTextures::Downsample(*pics.albedo, 64)});
        }
        return out;
    }();
    return sets;
}

// Looked up on every call, as are the two below: after a reset the path leads to a new material,
// and a pointer kept from before would change one that Get no longer returns.
std::shared_ptr<Material> MaterialLibrary::SharedExteriorWallMaterial() {
    return Get("Materials/ExteriorWalls");
}

std::shared_ptr<Material> MaterialLibrary::SharedWallMaterial() {
    return Get("Materials/Walls");
}

std::shared_ptr<Material> MaterialLibrary::SharedRoofMaterial() {
    return Get("Materials/Roof");
}

namespace {

// The path of the material DefaultFor picks.
const char* DefaultPathFor(int layer, const std::string& tag, const std::string& objectName) {
    // Parts of doors and windows sit on the wall layer but are not walls.
    if (objectName == "Glass") return "Materials/Glass";
    if (objectName == "Door") return "Materials/Door";
    if (objectName == "Handles") return "Materials/Handle";
    // The layer wins over the tag: an object on layer 10 tagged "Floor" gets the wall material.
    // Tags decide only for layers not listed here.
    switch (layer) {
        case MaterialLibrary::WallLayer:
            return "Materials/Walls";
        case MaterialLibrary::FloorLayer:
            return "Floor/Wood";
        case MaterialLibrary::CeilLayer:
            return "Ceiling/Plaster";
        case MaterialLibrary::ExteriorWallLayer:
            return "Materials/ExteriorWalls";
        case MaterialLibrary::RoofLayer:
            return "Materials/Roof";
        case MaterialLibrary::OutsideLayer:
            return "Outside/Grass";
        default:
            break;
    }
    if (tag == "Wall") return "Materials/Walls";
    if (tag == "Floor") return "Floor/Wood";
    if (tag == "Ceil") return "Ceiling/Plaster";
    if (tag == "ExteriorWall") return "Materials/ExteriorWalls";
    if (tag == "Roof") return "Materials/Roof";
    if (tag == "Outside") return "Outside/Grass";
    // Every result is a string literal, so callers can keep the bare pointer.
    return "Materials/Default";
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::DefaultFor(int layer, const std::string& tag,
                                                      const std::string& objectName) {
    // Each path DefaultPathFor can return is in BuiltIns, so this is null only where Register has
    // put a null.
    return Get(DefaultPathFor(layer, tag, objectName));
}

std::vector<PictureCache::Key> MaterialLibrary::StartPictures() {
    std::vector<PictureCache::Key> keys;
    for (const ExteriorChoice& c : ExteriorChoices()) keys.push_back({c.kind, c.tint});
    return keys;
}

std::vector<PictureCache::Key> MaterialLibrary::DefaultPictures() {
    std::vector<const char*> paths;
    for (int layer : {WallLayer, FloorLayer, CeilLayer, ExteriorWallLayer, RoofLayer, OutsideLayer})
        paths.push_back(DefaultPathFor(layer, "", ""));
    // Of the parts chosen by name, only the door has pictures; glass and handles are plain
    // colours.
    paths.push_back(DefaultPathFor(WallLayer, "", "Door"));
    std::vector<PictureCache::Key> keys;
    for (const char* path : paths)
        if (const Entry* e = Find(path); e && e->pictures) keys.push_back(*e->pictures);
    return keys;
}

void MaterialLibrary::ApplyDefaults(GameObject* root) {
    if (!root) return;
    std::vector<std::pair<MeshRenderer*, const char*>> pending;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        const GameObject* go = r->gameObject();
        // Tested before the material, so a room box is switched off even when it already has one.
        if (go->layer == RoomBoxLayer) {
            r->SetEnabled(false);
            continue;
        }
        if (r->sharedMaterial()) continue;
        pending.emplace_back(r, DefaultPathFor(go->layer, go->tag, go->name));
    }
    // The pictures of every material about to be made, made together.
    std::vector<PictureCache::Key> pictures;
    // No material is made until the last loop, so ten walls sharing a path add its key ten times.
    for (const auto& [r, path] : pending)
        if (const Entry* e = Find(path); e && !e->material && e->pictures)
            pictures.push_back(*e->pictures);
    PictureCache::Prepare(pictures);
    // The first Get for a path makes the material, and the other renderers with that path receive
    // the same one.
    for (const auto& [r, path] : pending) r->SetSharedMaterial(Get(path));
}

}  // namespace engine
