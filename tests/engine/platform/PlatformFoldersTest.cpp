/*
 * Checks how the folder for persistent data is chosen and how bundled resources are looked up by
 * name. Both rest on settings shared by the process, namely environment variables, the storage
 * override and the resources root, so the tests set them step by step and work in fresh temporary
 * folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/Resources.h"
#include "engine/platform/Storage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
fs::path FreshDir(const std::string& name) {
    fs::path d =
        fs::temp_directory_path() / ("vexlo_test_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}
// Makes the parent folders first, so a test can write to "Plans" without preparing it.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}
}  // namespace

TEST(StorageTest, OverrideThenEnvironmentThenXdg) {
    fs::path base = FreshDir("storage");
    // An override left from earlier would hide both environment variables.
    Storage::ClearOverride();
    ::setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1);
    ::unsetenv("VEXLO_DATA_DIR");
    // Below XDG_DATA_HOME a folder of its own is added, while the variable and the override tested
    // next are used as given.
    EXPECT_EQ(Storage::PersistentDataPath(), (base / "xdg" / "vexlo").string());
    ::setenv("VEXLO_DATA_DIR", (base / "env").c_str(), 1);
    EXPECT_EQ(Storage::PersistentDataPath(), (base / "env").string());
    Storage::SetOverride((base / "flag").string());
    // The override wins although VEXLO_DATA_DIR is still set.
    EXPECT_EQ(Storage::PersistentDataPath(), (base / "flag").string());
    EXPECT_TRUE(fs::is_directory(base / "flag")) << "created when first asked for";
    Storage::ClearOverride();
    ::unsetenv("VEXLO_DATA_DIR");
    fs::remove_all(base);
}

TEST(ResourcesTest, FilesByFolderAndNameWithoutExtension) {
    std::string saved = Resources::root();
    fs::path root = FreshDir("resources");
    Write(root / "interior_modules.json", "{\"modules\": []}");
    Write(root / "Plans" / "Small House.json", "{}");
    Write(root / "Plans" / "Big.txt", "text");
    // This file does exist beside the root, so the refusals below come from the path and not from
    // a missing file.
    Write(root.parent_path() / "outside.json", "secret");
    Resources::SetRoot(root.string());

    EXPECT_EQ(Resources::LoadText("interior_modules").value_or(""), "{\"modules\": []}");
    EXPECT_EQ(Resources::LoadText("Plans/Big").value_or(""), "text");
    EXPECT_FALSE(Resources::LoadText("Plans/Missing"));
    EXPECT_FALSE(Resources::LoadText("../outside")) << "never reaches outside the folder";
    // Joining an absolute path to a folder with std::filesystem drops the folder, so such names
    // need refusing as well.
    EXPECT_FALSE(Resources::LoadText((root.parent_path() / "outside").string()));
    // Names come back sorted and without their extension, whatever the file type.
    EXPECT_EQ(Resources::List("Plans"), (std::vector<std::string>{"Big", "Small House"}));
    EXPECT_TRUE(Resources::List("Nowhere").empty());

    Resources::SetRoot(saved);
    fs::remove_all(root);
}
