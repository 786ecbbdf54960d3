#include "engine/render/MaterialLibrary.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

using Kind = ProceduralTextures::Kind;

// Pictures are expensive to make and never change: one per (kind, tint), kept for the whole run.
const ProceduralTextures::Pictures& PicturesOf(Kind kind, Color tint) {
    static std::map<std::tuple<int, float, float, float>, ProceduralTextures::Pictures> cache;
    const auto key = std::make_tuple(static_cast<int>(kind), tint.r, tint.g, tint.b);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache
                 .emplace(key, ProceduralTextures::Make(kind, ProceduralTextures::DefaultSize(kind),
                                                        tint))
                 .first;
    return it->second;
}

std::shared_ptr<Texture2D> DashTexture() {
    static std::shared_ptr<Texture2D> dash = ProceduralTextures::Dash();
    return dash;
}

using Factory = std::function<std::shared_ptr<Material>()>;

struct Entry {
    std::string path;
    Factory make;
    std::shared_ptr<Material> material;  // made on first Get
};

// A textured surface material. Pictures go under "_MainTex" (with "_BumpMap") or, for the
// shared materials the wall picker changes, under "_BaseMap".
Factory Surface(std::string name, Kind kind, Color tint, bool baseMap = false) {
    return [name, kind, tint, baseMap] {
        auto m = std::make_shared<Material>(name);
        const auto& pics = PicturesOf(kind, tint);
        m->SetTexture(baseMap ? "_BaseMap" : Material::MainTexture, pics.albedo);
        m->SetTexture("_BumpMap", pics.normalMap);
        return m;
    };
}

Factory Surface(std::string name, Kind kind) {
    return Surface(std::move(name), kind, ProceduralTextures::DefaultTint(kind));
}

Factory Plain(std::string name, Color color, bool transparent = false) {
    return [name, color, transparent] {
        auto m = std::make_shared<Material>(name);
        m->color = color;
        if (transparent) m->renderMode = Material::RenderMode::Transparent;
        return m;
    };
}

std::vector<Entry> BuiltIns() {
    const Color warm(0.90f, 0.83f, 0.70f), sage(0.70f, 0.78f, 0.68f), sky(0.74f, 0.82f, 0.90f);
    const Color darkWood(0.42f, 0.28f, 0.18f), decking(0.55f, 0.45f, 0.36f);
    const Color whiteBrick(0.88f, 0.86f, 0.82f), slate(0.30f, 0.32f, 0.36f);
    const Color ceiling(0.97f, 0.96f, 0.94f), render(0.92f, 0.88f, 0.80f);
    std::vector<Entry> e = {
        {"Wall/Plaster", Surface("Plaster", Kind::Plaster), nullptr},
        {"Wall/Beige", Surface("Beige", Kind::Plaster, warm), nullptr},
        {"Wall/Sage", Surface("Sage", Kind::Plaster, sage), nullptr},
        {"Wall/Sky", Surface("Sky", Kind::Plaster, sky), nullptr},
        {"Wall/Brick", Surface("Brick", Kind::Brick), nullptr},
        {"Wall/Concrete", Surface("Concrete", Kind::Concrete), nullptr},
        {"Wall/Tiles", Surface("Tiles", Kind::WallTiles), nullptr},
        {"Wall/Stone", Surface("Stone", Kind::Stone), nullptr},
        {"Wall/Wood", Surface("Wood", Kind::WoodFloor), nullptr},

        {"Floor/Wood", Surface("Wood", Kind::WoodFloor), nullptr},
        {"Floor/DarkWood", Surface("DarkWood", Kind::WoodFloor, darkWood), nullptr},
        {"Floor/Tiles", Surface("Tiles", Kind::FloorTiles), nullptr},
        {"Floor/Carpet", Surface("Carpet", Kind::Carpet), nullptr},
        {"Floor/Concrete", Surface("Concrete", Kind::Concrete), nullptr},
        {"Floor/Stone", Surface("Stone", Kind::Paving), nullptr},

        {"Outside/Grass", Surface("Grass", Kind::Grass), nullptr},
        {"Outside/Paving", Surface("Paving", Kind::Paving), nullptr},
        {"Outside/Decking", Surface("Decking", Kind::WoodFloor, decking), nullptr},
        {"Outside/Concrete", Surface("Concrete", Kind::Concrete), nullptr},

        {"Ceiling/Plaster", Surface("Plaster", Kind::Plaster, ceiling), nullptr},
        {"Ceiling/White", Plain("White", Color(0.96f, 0.96f, 0.95f)), nullptr},
        {"Ceiling/Wood", Surface("Wood", Kind::WoodFloor), nullptr},

        {"ExteriorWall/Brick", Surface("Brick", Kind::Brick), nullptr},
        {"ExteriorWall/WhiteBrick", Surface("WhiteBrick", Kind::Brick, whiteBrick), nullptr},
        {"ExteriorWall/Plaster", Surface("Plaster", Kind::Plaster, render), nullptr},
        {"ExteriorWall/Stone", Surface("Stone", Kind::Stone), nullptr},
        {"ExteriorWall/Concrete", Surface("Concrete", Kind::Concrete), nullptr},

        {"Roof/Tiles", Surface("Tiles", Kind::RoofTiles), nullptr},
        {"Roof/Slate", Surface("Slate", Kind::RoofTiles, slate), nullptr},
        {"Roof/Concrete", Surface("Concrete", Kind::Concrete), nullptr},

        // Shared by every interior wall and roof, changed by the wall picker and the views.
        {"Materials/Walls",
         Surface("Walls", Kind::Plaster, ProceduralTextures::DefaultTint(Kind::Plaster), true),
         nullptr},
        {"Materials/Roof",
         Surface("Roof", Kind::RoofTiles, ProceduralTextures::DefaultTint(Kind::RoofTiles), true),
         nullptr},
        {"Materials/Default", Plain("Default", Color(0.8f, 0.8f, 0.8f)), nullptr},
        {"Materials/Glass", Plain("Glass", Color(0.70f, 0.85f, 0.95f, 0.35f), true), nullptr},
        {"Materials/Door", Surface("Door", Kind::WoodFloor, Color(0.60f, 0.42f, 0.26f)), nullptr},
        {"Materials/Handle", Plain("Handle", Color(0.75f, 0.75f, 0.78f)), nullptr},
        {"Materials/DashedLine",
         [] {
             // Four dashes a metre along the guide line.
             auto m = std::make_shared<Material>("DashedLine");
             m->color = Color(0.16f, 0.45f, 0.95f, 1.0f);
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
    static std::vector<Entry> entries = [] {
        // Fresh materials for every new application state, so changes made by one run of the
        // scenes (tiling, picked textures) do not leak into the next.
        Application::onReset.Add([] { Registry() = BuiltIns(); });
        return BuiltIns();
    }();
    return entries;
}

Entry* Find(const std::string& path) {
    auto& r = Registry();
    auto it = std::find_if(r.begin(), r.end(), [&](const Entry& e) { return e.path == path; });
    return it == r.end() ? nullptr : &*it;
}

std::string FolderPrefix(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::Get(const std::string& path) {
    Entry* e = Find(path);
    if (!e) return nullptr;
    if (!e->material && e->make) e->material = e->make();
    return e->material;
}

std::vector<std::string> MaterialLibrary::List(const std::string& folder) {
    const std::string prefix = FolderPrefix(folder);
    std::vector<std::string> out;
    for (const Entry& e : Registry()) {
        if (e.path.size() <= prefix.size() || e.path.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = e.path.substr(prefix.size());
        if (rest.find('/') == std::string::npos) out.push_back(rest);
    }
    return out;
}

void MaterialLibrary::Register(const std::string& path, std::shared_ptr<Material> material) {
    if (Entry* e = Find(path)) {
        e->material = std::move(material);
        e->make = nullptr;
        return;
    }
    Registry().push_back({path, nullptr, std::move(material)});
}

const std::vector<WallTextureSet>& MaterialLibrary::WallTextureSets() {
    static const std::vector<WallTextureSet> sets = [] {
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

std::shared_ptr<Material> MaterialLibrary::SharedWallMaterial() {
    return Get("Materials/Walls");
}

std::shared_ptr<Material> MaterialLibrary::SharedRoofMaterial() {
    return Get("Materials/Roof");
}

std::shared_ptr<Material> MaterialLibrary::DefaultFor(int layer, const std::string& tag,
                                                      const std::string& objectName) {
    // Parts of doors and windows sit on the wall layer but are not walls.
    if (objectName == "Glass") return Get("Materials/Glass");
    if (objectName == "Door") return Get("Materials/Door");
    if (objectName == "Handles") return Get("Materials/Handle");
    switch (layer) {
        case WallLayer:
            return SharedWallMaterial();
        case FloorLayer:
            return Get("Floor/Wood");
        case CeilLayer:
            return Get("Ceiling/Plaster");
        case ExteriorWallLayer:
            return Get("ExteriorWall/Brick");
        case RoofLayer:
            return SharedRoofMaterial();
        case OutsideLayer:
            return Get("Outside/Grass");
        default:
            break;
    }
    if (tag == "Wall") return SharedWallMaterial();
    if (tag == "Floor") return Get("Floor/Wood");
    if (tag == "Ceil") return Get("Ceiling/Plaster");
    if (tag == "ExteriorWall") return Get("ExteriorWall/Brick");
    if (tag == "Roof") return SharedRoofMaterial();
    if (tag == "Outside") return Get("Outside/Grass");
    return Get("Materials/Default");
}

void MaterialLibrary::ApplyDefaults(GameObject* root) {
    if (!root) return;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        const GameObject* go = r->gameObject();
        if (go->layer == RoomBoxLayer) {
            r->SetEnabled(false);
            continue;
        }
        if (r->sharedMaterial()) continue;
        r->SetSharedMaterial(DefaultFor(go->layer, go->tag, go->name));
    }
}

}  // namespace engine
