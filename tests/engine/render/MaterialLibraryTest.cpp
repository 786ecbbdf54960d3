/*
 * Checks the library that hands out materials by path, the rules that give renderers their default
 * material, and the generated pictures behind the surfaces. Get returns shared objects, so a
 * change made through one holder reaches the others until Application::Reset restores the library;
 * the fixture therefore resets on both sides of each test. ApplyDefaults walks a tree of game
 * objects and chooses from layer, tag and name. The picture test works on ProceduralTextures
 * directly and compares pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

class RenderMaterials : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

// Sums the absolute differences of red, green and blue and ignores alpha: equal colours give 0,
// black against white gives 3.
float Diff(const Texture2D& t, int x0, int y0, int x1, int y1) {
    const Color a = t.GetPixel(x0, y0), b = t.GetPixel(x1, y1);
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

}  // namespace

TEST_F(RenderMaterials, FoldersListTheirMaterialsByName) {
    for (const char* folder :
         {"Wall/", "Floor/", "Outside/", "Ceiling/", "ExteriorWall/", "Roof/"}) {
        SCOPED_TRACE(folder);
        const auto names = MaterialLibrary::List(folder);
        ASSERT_FALSE(names.empty());
        for (const std::string& name : names) {
            auto m = MaterialLibrary::Get(folder + name);
            ASSERT_TRUE(m) << name;
            // Surfaces store the name without the folder and load it back with the folder.
            EXPECT_EQ(m->name, name);
            EXPECT_FALSE(m->transparent());
        }
    }
    // The slash at the end of a folder is optional when listing.
    EXPECT_EQ(MaterialLibrary::List("Wall"), MaterialLibrary::List("Wall/"));
    EXPECT_TRUE(MaterialLibrary::Get("Wall/Plaster")->mainTexture());
    // An unknown path gives null, not a fallback material, and so does a known name without its
    // folder.
    EXPECT_FALSE(MaterialLibrary::Get("Wall/NoSuchThing"));
    EXPECT_FALSE(MaterialLibrary::Get("Plaster"));
    EXPECT_TRUE(MaterialLibrary::Get("Materials/DashedLine")->transparent());
}

TEST_F(RenderMaterials, ResetBringsBackUnchangedMaterials) {
    auto wall = MaterialLibrary::Get("Wall/Brick");
    EXPECT_EQ(MaterialLibrary::Get("Wall/Brick"), wall);  // shared
    // This changes the shared material itself, so the scale of 1 expected after the reset can only
    // come from a restored one.
    wall->SetMainTextureScale({3, 3});
    auto mine = std::make_shared<Material>("Mine");
    MaterialLibrary::Register("Floor/Mine", mine);
    EXPECT_EQ(MaterialLibrary::Get("Floor/Mine"), mine);
    Application::Reset();
    EXPECT_EQ(MaterialLibrary::Get("Wall/Brick")->mainTextureScale(), Vector2(1, 1));
    EXPECT_FALSE(MaterialLibrary::Get("Floor/Mine"));
}

TEST_F(RenderMaterials, DefaultsFollowLayerTagAndPartName) {
    // Each row gives what ApplyDefaults can see of an object and the material it should choose.
    // The two rows named Floor differ in layer and tag, and get wood on 9 but grass on 19, so the
    // name alone does not decide. Glass, Door and Handles share layer 10 with the wall, yet their
    // names win there. A tag is enough on layer 0, and an object that matches nothing gets the
    // default.
    struct Case {
        const char* name;
        int layer;
        const char* tag;
        std::shared_ptr<Material> expected;
    } cases[] = {
        {"Wall0", 10, "Wall", MaterialLibrary::SharedWallMaterial()},
        {"Floor", 9, "Floor", MaterialLibrary::Get("Floor/Wood")},
        {"Ceiling", 14, "Ceil", MaterialLibrary::Get("Ceiling/Plaster")},
        {"ExteriorWalls", 17, "ExteriorWall", MaterialLibrary::SharedExteriorWallMaterial()},
        {"RoofMesh", 18, "Roof", MaterialLibrary::SharedRoofMaterial()},
        {"Floor", 19, "Outside", MaterialLibrary::Get("Outside/Grass")},
        {"Glass", 10, "Untagged", MaterialLibrary::Get("Materials/Glass")},
        {"Door", 10, "Untagged", MaterialLibrary::Get("Materials/Door")},
        {"Handles", 10, "Untagged", MaterialLibrary::Get("Materials/Handle")},
        {"tagged only", 0, "Roof", MaterialLibrary::SharedRoofMaterial()},
        {"anything", 0, "Untagged", MaterialLibrary::Get("Materials/Default")},
    };
    auto* root = GameObject::Create("Building");
    std::vector<MeshRenderer*> renderers;
    for (const Case& c : cases) {
        auto* go = GameObject::Create(c.name, root->transform());
        go->layer = c.layer;
        go->tag = c.tag;
        // Pushed in the order of the cases, so that one index serves both lists in the check
        // below.
        renderers.push_back(go->AddComponent<MeshRenderer>());
    }
    auto own = std::make_shared<Material>("own");
    auto* kept = GameObject::Create("kept", root->transform())->AddComponent<MeshRenderer>();
    // A material that is already set must survive, since the defaults fill in only what is
    // missing.
    kept->SetSharedMaterial(own);
    auto* box = GameObject::Create("RoomBox", root->transform());
    // Objects on this layer are not meant to be seen: their renderer is switched off.
    box->layer = MaterialLibrary::RoomBoxLayer;
    auto* boxRenderer = box->AddComponent<MeshRenderer>();
    auto* hidden = GameObject::Create("hidden", root->transform());
    hidden->layer = 9;
    auto* hiddenRenderer = hidden->AddComponent<MeshRenderer>();
    // The walk must reach inactive objects too, or they would have no material once they are
    // activated.
    hidden->SetActive(false);

    MaterialLibrary::ApplyDefaults(root);
    for (size_t i = 0; i < renderers.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(cases[i].expected);
        EXPECT_EQ(renderers[i]->sharedMaterial(), cases[i].expected);
    }
    EXPECT_EQ(kept->sharedMaterial(), own);
    EXPECT_FALSE(boxRenderer->enabled());
    EXPECT_EQ(hiddenRenderer->sharedMaterial(), MaterialLibrary::Get("Floor/Wood"));
    // A null root is accepted and does nothing that the test could trip over.
    MaterialLibrary::ApplyDefaults(nullptr);
}

TEST_F(RenderMaterials, WallTextureSetsHavePicturesNormalsAndIcons) {
    const auto& sets = MaterialLibrary::WallTextureSets();
    ASSERT_GE(sets.size(), 4u);
    for (const WallTextureSet& s : sets) {
        SCOPED_TRACE(s.name);
        // All three are needed before the widths are read below, so a missing one ends the test
        // here.
        ASSERT_TRUE(s.albedo && s.normalMap && s.icon);
        EXPECT_EQ(s.normalMap->width(), s.albedo->width());
        EXPECT_LT(s.icon->width(), s.albedo->width());
    }
    // The picker swaps the shared wall material's pictures; tiling stays its own.
    auto walls = MaterialLibrary::SharedWallMaterial();
    // The albedo sits under _BaseMap and the normal map under _BumpMap; these are the slots a
    // change of wall picture has to fill.
    EXPECT_TRUE(walls->GetTexture("_BaseMap"));
    EXPECT_TRUE(walls->GetTexture("_BumpMap"));
}

TEST_F(RenderMaterials, ProceduralPicturesTileSeamlesslyAndRepeat) {
    using Kind = ProceduralTextures::Kind;
    const Kind kinds[] = {Kind::Plaster,   Kind::Brick,     Kind::WoodFloor, Kind::FloorTiles,
                          Kind::WallTiles, Kind::RoofTiles, Kind::Grass,     Kind::Paving,
                          Kind::Concrete,  Kind::Stone,     Kind::Carpet};
    for (Kind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const int n = 128;
        const auto pics = ProceduralTextures::Make(kind, n, ProceduralTextures::DefaultTint(kind));
        const Texture2D& t = *pics.albedo;
        ASSERT_EQ(t.width(), n);
        // Across the wrap (last column to first) the picture changes no more than between
        // neighbours inside it.
        float wrapX = 0, wrapY = 0, inside = 0;
        for (int i = 0; i < n; ++i) {
            wrapX += Diff(t, n - 1, i, 0, i);
            wrapY += Diff(t, i, n - 1, i, 0);
            // Measures the step between the two middle columns, 63 and 64, and between the two
            // middle rows. That makes two sums in one, which is why it is halved before being
            // compared with either wrap.
            inside += Diff(t, n / 2 - 1, i, n / 2, i) + Diff(t, i, n / 2 - 1, i, n / 2);
        }
        inside *= 0.5f;
        // The factor of two and the added 1, spread over 128 pixels, allow for pictures whose
        // middle happens to be smoother than their edge.
        EXPECT_LE(wrapX, inside * 2.0f + 1.0f);
        EXPECT_LE(wrapY, inside * 2.0f + 1.0f);
        // Not a flat colour.
        float spread = 0;
        // Compares pixels far apart, wrapped into the picture: for i = 20, (20, 20) against (12,
        // 4). A flat colour would sum to 0.
        for (int i = 0; i < n; ++i) spread += Diff(t, i, i, (i * 7) % n, (i * 13) % n);
        EXPECT_GT(spread, 0.5f);
        // The same on every run, and a normal map of unit normals pointing out.
        const auto again = ProceduralTextures::Make(kind, n, ProceduralTextures::DefaultTint(kind));
        // Exact equality, not a tolerance: the generator may not depend on anything that changes
        // between calls.
        EXPECT_EQ(again.albedo->pixels(), t.pixels());
        const Color c = pics.normalMap->GetPixel(n / 3, n / 5);
        // Colour channels run from 0 to 1 and normal components from -1 to 1, so 0.5 stands for 0
        // and 1 for 1. Stored values are rounded, hence the loose tolerance on the length.
        const Vector3 normal(c.r * 2 - 1, c.g * 2 - 1, c.b * 2 - 1);
        EXPECT_NEAR(Magnitude(normal), 1.0f, 0.03f);
        EXPECT_GT(normal.z, 0.3f);
    }
}
