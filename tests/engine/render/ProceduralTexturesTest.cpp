/*
 * Makes each procedural picture twice, in one go with Make and band by band with a Maker, and
 * compares the two byte for byte.
 */
#include <gtest/gtest.h>

#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using Kind = ProceduralTextures::Kind;

// Pictures made a band of rows at a time are the pictures made at once, whatever the bands.
TEST(ProceduralTexturesTest, PicturesMadeInBandsEqualPicturesMadeAtOnce) {
    struct Row {
        const char* name;
        Kind kind;
        int size;
        int rows;
    };
    const Row rows[] = {
        {"bands that divide the rows", Kind::Brick, 64, 16},
        {"a last band that is shorter", Kind::Stone, 60, 7},
        {"one row at a time", Kind::Grass, 32, 1},
        {"no rows asked for still makes one", Kind::Plaster, 16, 0},
        {"a size below the least", Kind::RoofTiles, 4, 5},
        {"everything in one band", Kind::WoodFloor, 48, 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Color tint = ProceduralTextures::DefaultTint(row.kind);
        const auto once = ProceduralTextures::Make(row.kind, row.size, tint);
        ProceduralTextures::Maker maker(row.kind, row.size, tint);
        // Bounds the loop below: a Maker that got nowhere on a request for zero rows would fail
        // the test here and not hang it.
        int steps = 0;
        while (!maker.Step(row.rows)) ASSERT_LT(++steps, 1000);
        EXPECT_TRUE(maker.Step(row.rows)) << "a complete maker stays complete";
        const auto& banded = maker.pictures();
        ASSERT_TRUE(banded.albedo && banded.normalMap);
        // Compared with the whole picture and not with row.size, because a size below the least,
        // such as 4, need not be the size that comes out.
        EXPECT_EQ(banded.albedo->width(), once.albedo->width());
        EXPECT_EQ(banded.albedo->pixels(), once.albedo->pixels());
        EXPECT_EQ(banded.normalMap->pixels(), once.normalMap->pixels());
    }
}
