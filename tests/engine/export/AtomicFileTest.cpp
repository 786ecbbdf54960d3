/*
 * Checks that AtomicFile::Write either replaces a file completely or leaves the old one as it was.
 * Write returns something that tests true only on failure and then holds a message, so success is
 * expected as false. Each test works in a folder of its own, where counting entries reveals
 * leftover temporary files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/export/AtomicFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("vexlo_atomic_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    size_t Entries() const {
        // A default-built directory iterator is the end marker, so the distance is the number of
        // entries.
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    fs::path dir_;
};

}  // namespace

TEST_F(AtomicFileTest, WritesOrReplacesTheWholeFileAndLeavesNothingElse) {
    const fs::path target = dir_ / "model.glb";
    // The length 11 is given because the text has a zero byte inside; without it the string would
    // stop after "first".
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
    // The slash is added as text after the path is formed, so the target names a folder that does
    // not exist.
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
    // The single entry is keep.obj, so the failed writes left neither a partial file nor a new
    // folder here.
    EXPECT_EQ(Entries(), 1u);
}
