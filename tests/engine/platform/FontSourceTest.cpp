/*
 * Checks the order in which a font file is looked for: the folder in VEXLO_FONT_DIR, then Fonts
 * under the resources root, then the system's fonts. The fixture builds empty folders for the
 * first two, and the tests add files to them to move the answer from one place to the next. The
 * system cases need the DejaVu fonts to be installed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/FontSource.h"
#include "engine/platform/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class FontSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vexlo_test_fonts_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "env");
        fs::create_directories(dir_ / "res" / "Fonts");
        // The root is shared by the whole process, so it is kept here and put back in TearDown.
        savedRoot_ = Resources::root();
        Resources::SetRoot((dir_ / "res").string());
    }
    void TearDown() override {
        ::unsetenv("VEXLO_FONT_DIR");
        Resources::SetRoot(savedRoot_);
        fs::remove_all(dir_);
    }
    void Write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    fs::path dir_;
    std::string savedRoot_;
};
}  // namespace

TEST_F(FontSourceTest, OverrideThenResourcesThenSystem) {
    using Style = FontSource::Style;
    ::setenv("VEXLO_FONT_DIR", (dir_ / "env").c_str(), 1);
    const std::string system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(fs::exists(system)) << "fonts-dejavu-core is installed by scripts/setup";
    EXPECT_EQ(FontSource::Find(Style::Regular), system) << "empty folders fall through";

    Write(dir_ / "res" / "Fonts" / "DejaVuSans.ttf", "resource");
    // The override folder is still set but holds no such file, so the search moves on.
    EXPECT_EQ(FontSource::Find(Style::Regular), (dir_ / "res" / "Fonts" / "DejaVuSans.ttf"));
    Write(dir_ / "env" / "DejaVuSans.ttf", "override");
    EXPECT_EQ(FontSource::Find(Style::Regular), (dir_ / "env" / "DejaVuSans.ttf"));
    // Only regular files were added to the two folders, so bold still comes from the system.
    EXPECT_EQ(FontSource::Find(Style::Bold), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
        << "each style is found on its own";

    const auto bytes = FontSource::Load(Style::Regular);
    ASSERT_TRUE(bytes);
    // The content is plain text, so Load hands over raw bytes without checking that they form a
    // font.
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "override");
    EXPECT_EQ(FontSource::Load(Style::Regular), bytes) << "read once and shared";
}

TEST_F(FontSourceTest, AnEmptyFileIsNoFont) {
    ::setenv("VEXLO_FONT_DIR", (dir_ / "env").c_str(), 1);
    Write(dir_ / "env" / "DejaVuSans-Bold.ttf", "");
    // Unlike a missing file, an empty one does not fall through to the system font: the load
    // fails.
    EXPECT_FALSE(FontSource::Load(FontSource::Style::Bold));
    ::unsetenv("VEXLO_FONT_DIR");
    // With the variable gone the same style must load, so the earlier failure may not stick to it.
    const auto system = FontSource::Load(FontSource::Style::Bold);
    ASSERT_TRUE(system);
    // A TrueType file starts with version 1.0.
    ASSERT_GE(system->size(), 4u);
    // The version is stored high byte first, as 0, 1, 0, 0.
    EXPECT_EQ((*system)[0], 0);
    EXPECT_EQ((*system)[1], 1);
}
