/*
 * Checks the cache that keeps generated pictures in memory and in files. Each test works in its
 * own cache folder and asks for tints unused elsewhere, because pictures already in memory would
 * hide what happens with the files. Results are compared with pictures generated directly, without
 * the cache.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/CacheFolder.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Texture2D.h"
#include "support/TestCacheFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Tints no other test asks for, so that these pictures are not in memory yet.
PictureCache::Key Unused(float r) {
    return {ProceduralTextures::Kind::Concrete, Color(r, 0.5f, 0.25f)};
}

// The reference to compare with: it calls the generator with the default size and never touches
// the cache.
ProceduralTextures::Pictures Made(const PictureCache::Key& k) {
    return ProceduralTextures::Make(k.kind, ProceduralTextures::DefaultSize(k.kind), k.tint);
}

class PictureCacheTest : public ::testing::Test {
  protected:
    support::TestCacheFolder cache_{"pictures"};
    // Refers to the path held by cache_, so it has to be declared after it: members are
    // initialised in declaration order.
    const fs::path& dir_ = cache_.path();
};
}  // namespace

TEST_F(PictureCacheTest, PicturesMadeTogetherEqualPicturesMadeAloneAndAreKept) {
    const auto a = Unused(0.11f), b = Unused(0.12f);
    // The key a is listed twice on purpose; a repeat must do no harm.
    PictureCache::Prepare({a, b, a});
    for (const auto& k : {a, b}) {
        const auto& p = PictureCache::Get(k);
        EXPECT_EQ(p.albedo->pixels(), Made(k).albedo->pixels());
        EXPECT_EQ(p.normalMap->pixels(), Made(k).normalMap->pixels());
        EXPECT_TRUE(CacheFolder::Read(PictureCache::FileName(k)));
    }
    EXPECT_NE(PictureCache::FileName(a), PictureCache::FileName(b));
}

TEST_F(PictureCacheTest, GoodFilesAreUsedAndWrongOnesRemade) {
    // A file of the right length is taken as it is: all zero pixels.
    const auto kept = Unused(0.13f);
    const int n = ProceduralTextures::DefaultSize(kept.kind);
    // Four bytes per pixel for two pictures, albedo and normal map: a size of 256 would give
    // 524,288 bytes.
    const std::vector<std::uint8_t> zeros(static_cast<size_t>(n * n * 4 * 2), 0);
    ASSERT_TRUE(CacheFolder::Write(PictureCache::FileName(kept), zeros));
    // Zero pixels prove that the file was read, since the generator would have given a visible
    // concrete colour.
    EXPECT_EQ(PictureCache::Get(kept).albedo->GetPixel(3, 3), Color(0, 0, 0, 0));

    // One of another length is not: the pictures are made and the file replaced.
    const auto wrong = Unused(0.14f);
    ASSERT_TRUE(CacheFolder::Write(PictureCache::FileName(wrong), {zeros.data(), 100}));
    EXPECT_EQ(PictureCache::Get(wrong).albedo->pixels(), Made(wrong).albedo->pixels());
    EXPECT_EQ(CacheFolder::Read(PictureCache::FileName(wrong))
                  .value_or(std::vector<std::uint8_t>{})
                  .size(),
              zeros.size());
}

TEST_F(PictureCacheTest, PicturesPutAheadAreKeptAndNotReplaced) {
    const auto k = Unused(0.15f);
    EXPECT_FALSE(PictureCache::Has(k));
    const auto made = Made(k);
    PictureCache::Put(k, made);
    EXPECT_TRUE(PictureCache::Has(k));
    // Compares the pointers, so the cache must hand back the very picture it was given, not an
    // equal copy.
    EXPECT_EQ(PictureCache::Get(k).albedo, made.albedo);
    // The second pictures have another tint, and a replacement would show up as a different albedo
    // pointer.
    PictureCache::Put(k, Made(Unused(0.16f)));
    EXPECT_EQ(PictureCache::Get(k).albedo, made.albedo) << "the first pictures stay";
}
