/*
 * Checks that the cache folder gives back exactly the bytes written, does nothing while switched
 * off, and treats a damaged file as missing. Files are written through CacheFolder and then
 * inspected or altered directly on disk through the fixture's path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/platform/CacheFolder.h"
#include "support/TestCacheFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class CacheFolderTest : public ::testing::Test {
  protected:
    // Must stay declared before dir_, which refers to its path: members are initialised in
    // declaration order.
    support::TestCacheFolder cache_{"cache"};
    const fs::path& dir_ = cache_.path();
    const std::vector<std::uint8_t> bytes_ = {1, 2, 3, 4, 5, 6, 7, 8, 9};
};
}  // namespace

TEST_F(CacheFolderTest, WrittenBytesReadBackAndNothingIsKeptWhenOff) {
    ASSERT_TRUE(CacheFolder::Write("Sub/a.bin", bytes_));
    EXPECT_EQ(CacheFolder::Read("Sub/a.bin"), bytes_);
    EXPECT_FALSE(CacheFolder::Read("Sub/missing.bin"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Sub"), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    // a.bin was stored before the switch, so the failed read shows that turning the cache off
    // blocks reads as well as writes.
    CacheFolder::Enable(false);
    EXPECT_FALSE(CacheFolder::Read("Sub/a.bin"));
    EXPECT_FALSE(CacheFolder::Write("Sub/b.bin", bytes_));
    EXPECT_FALSE(fs::exists(dir_ / "Sub" / "b.bin"));
}

TEST_F(CacheFolderTest, DamagedFilesReadAsMissing) {
    const fs::path file = dir_ / "a.bin";
    // The changed byte leaves the length as it was, so only a check of the content can notice it.
    // The added byte leaves the stored data whole, so the length must be checked too.
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damages = {
        {"empty", [](std::string& f) { f.clear(); }},
        {"cut short", [](std::string& f) { f.resize(f.size() - 3); }},
        {"header only", [](std::string& f) { f.resize(16); }},
        {"one payload byte changed", [](std::string& f) { f.back() ^= 0x40; }},
        {"longer than written", [](std::string& f) { f += "x"; }},
        {"other magic", [](std::string& f) { f[0] = 'Z'; }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Written afresh for each row, so damages do not pile up.
        ASSERT_TRUE(CacheFolder::Write("a.bin", bytes_));
        std::string content;
        {
            std::ifstream in(file, std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        damage(content);
        // The temporary stream closes at the end of this statement, so the damaged bytes are on
        // disk before the read.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        EXPECT_FALSE(CacheFolder::Read("a.bin"));
    }
}
