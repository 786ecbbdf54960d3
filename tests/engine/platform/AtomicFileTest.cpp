/*
 * Checks that AtomicFile::Write either puts the whole content in place or leaves the old file as
 * it was. Write returns something that is false on success and holds a reason on failure, so
 * EXPECT_FALSE here means the write worked. The tests work in a scratch folder that is rebuilt for
 * them, and count its entries to notice stray files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/AtomicFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart; leftovers under the
        // same name are cleared first.
        dir_ = fs::temp_directory_path() / ("vexlo_atomic_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Gives an empty string for a missing file too, so it cannot prove by itself that an empty
    // file exists.
    std::string Read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    size_t Entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    fs::path dir_;
};

}  // namespace

TEST_F(AtomicFileTest, WritesOrReplacesTheWholeFileAndLeavesNothingElse) {
    const fs::path target = dir_ / "model.glb";
    // The explicit length of 11 (5 + 1 + 5) keeps the zero byte and what follows; a plain literal
    // would end after "first".
    EXPECT_FALSE(AtomicFile::Write(target.string(), std::string("first\0bytes", 11)));
    EXPECT_EQ(Read(target), std::string("first\0bytes", 11));
    EXPECT_FALSE(AtomicFile::Write(target.string(), "second"));
    EXPECT_EQ(Read(target), "second");
    EXPECT_FALSE(AtomicFile::Write(target.string(), ""));
    EXPECT_EQ(Read(target), "");
    EXPECT_EQ(Entries(), 1u) << "no temporary file is left behind";
}

TEST_F(AtomicFileTest, AFailedWriteNamesTheReasonAndKeepsTheOldFile) {
    const fs::path target = dir_ / "keep.obj";
    ASSERT_FALSE(AtomicFile::Write(target.string(), "old"));
    struct Row {
        const char* name;
        std::string path;
    };
    // These fail for different reasons, but none may create a file or folder: the entry count
    // below must still be 1.
    const Row rows[] = {
        {"missing folder", (dir_ / "missing" / "x.glb").string()},
        {"a folder as the target", dir_.string()},
        {"a name ending in a slash", (dir_ / "x").string() + "/"},
        {"empty path", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto failure = AtomicFile::Write(row.path, "new");
        ASSERT_TRUE(failure);
        EXPECT_FALSE(failure->empty());
    }
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, KeepExistingRefusesATakenNameAndOwnerOnlyMakesAPrivateFile) {
    const fs::path target = dir_ / "plan.json";
    ASSERT_FALSE(AtomicFile::Write(target.string(), "old"));
    // The name is taken, so the call must report a failure instead of replacing the content.
    auto refused = AtomicFile::Write(target.string(), "new", {.keepExisting = true});
    ASSERT_TRUE(refused);
    EXPECT_EQ(Read(target), "old");

    const fs::path privateFile = dir_ / "private.json";
    ASSERT_FALSE(AtomicFile::Write(privateFile.string(), "x", {.ownerOnly = true}));
    const auto perms = fs::status(privateFile).permissions();
    // The mask covers read, write and execute for group and others, so a single such bit fails the
    // check.
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
    // An ordinary document is readable by others as the umask allows.
    const mode_t mask = ::umask(022);
    ASSERT_FALSE(AtomicFile::Write((dir_ / "doc.glb").string(), "x"));
    ::umask(mask);
    // A umask of 022 takes away only write access for group and others: a mode of 0666 would
    // become 0644, which others can read.
    EXPECT_NE(fs::status(dir_ / "doc.glb").permissions() & fs::perms::others_read, fs::perms::none);
    // plan.json, private.json and doc.glb; the refused write has left nothing behind.
    EXPECT_EQ(Entries(), 3u);
}
