/*
 * Loads the module catalogue through GetAllModules and checks what lands in the static
 * cachedModuleList. One test uses the resource root already in place and compares the catalogue
 * with the categories, while the others write a small catalogue to a temporary folder and point
 * the resources there. Root and cache are static state that outlives a test, so the fixture saves
 * both in SetUp and restores them in TearDown. Load runs the call and counts callbacks: one after
 * a good load, none after a failed one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/RCSettings.h"
#include "data/InteriorJson.h"
#include "data/ModuleDataModels.h"
#include "engine/platform/Resources.h"

using namespace Corvane::Designer;
using Modules = Data::ModuleDataModels;
namespace fs = std::filesystem;

namespace {
// Points the resources at a fresh folder (or leaves them alone) and restores the root and the
// cached catalogue afterwards.
class ModuleDataModelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot_ = engine::Resources::root();
        savedCache_ = Modules::cachedModuleList;
    }
    void TearDown() override {
        engine::Resources::SetRoot(savedRoot_);
        Modules::cachedModuleList = savedCache_;
        // dir_ stays empty in a test that never called UseResourceFolder, and then there is
        // nothing to remove.
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void UseResourceFolder(const char* catalogue) {
        dir_ =
            fs::temp_directory_path() /
            ("vexlo_modules_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it. A null catalogue writes no file, which gives the missing-resource
        // case.
        if (catalogue) std::ofstream(dir_ / (RCSettings::MODULES_JSON + ".json")) << catalogue;
        engine::Resources::SetRoot(dir_.string());
    }
    // Calls GetAllModules and returns how often the callback ran.
    int Load() {
        int calls = 0;
        Modules::GetAllModules([&](const Modules::ModuleList& list) {
            ++calls;
            EXPECT_EQ(list.modules, Modules::cachedModuleList.modules);
        });
        return calls;
    }

    fs::path dir_;
    std::string savedRoot_;
    Modules::ModuleList savedCache_;
};
}  // namespace

TEST_F(ModuleDataModelsTest, ShippedCatalogueMatchesTheCategories) {
    ASSERT_EQ(Load(), 1);
    const auto& modules = Modules::cachedModuleList.modules;
    ASSERT_TRUE(modules);
    ASSERT_FALSE(modules->empty());

    auto text = engine::Resources::LoadText(RCSettings::CATEGORIES_JSON);
    ASSERT_TRUE(text);
    std::set<std::string> folders;
    DataModel::InteriorCategories categories = DataModel::DeserializeInteriorCategories(*text);
    ASSERT_TRUE(categories.folders);
    for (const auto& c : *categories.folders) {
        EXPECT_FALSE(c.name.empty()) << c.folder;
        folders.insert(c.folder);
    }
    std::set<std::string> prefabs;
    std::set<int> ids;
    for (const auto& m : *modules) {
        EXPECT_TRUE(prefabs.insert(m.prefab).second) << "duplicate prefab " << m.prefab;
        EXPECT_TRUE(ids.insert(m.id).second) << "duplicate id " << m.id;
        // A module's type must equal the folder of some category; the category's display name does
        // not count.
        EXPECT_TRUE(folders.count(m.type)) << m.prefab << " has unknown type " << m.type;
        EXPECT_FALSE(m.title.empty() || m.sku.empty() || m.description.empty()) << m.prefab;
        EXPECT_GT(m.price, 0.0f) << m.prefab;
    }
    EXPECT_TRUE(prefabs.count("Bed"));
    EXPECT_NO_THROW(Modules::GetAllModules(nullptr));
}

TEST_F(ModuleDataModelsTest, KeysMustBeSpelledExactly) {
    UseResourceFolder(R"({"modules": [{"prefab": "Chair_Dining", "Title": "Chair", "price": 79,
                          "id": 7, "extra": true}]})");
    ASSERT_EQ(Load(), 1);
    const auto& m = Modules::cachedModuleList.modules->at(0);
    EXPECT_EQ(m.prefab, "Chair_Dining");
    EXPECT_EQ(m.title, "") << "\"Title\" is not \"title\"";
    EXPECT_EQ(m.price, 79.0f);
    EXPECT_EQ(m.id, 7);
    EXPECT_EQ(m.sku, "");
}

TEST_F(ModuleDataModelsTest, MissingOrBrokenCatalogueChangesNothing) {
    Modules::cachedModuleList.modules = DataModel::MakeList({Modules::Module("Sentinel", "kept")});
    auto before = Modules::cachedModuleList.modules;
    // The cast gives the list one element type, const char*, which a bare nullptr would prevent.
    // The cases are no file, text cut short, and valid JSON with an array where an object is
    // expected.
    for (const char* catalogue : {static_cast<const char*>(nullptr), "{\"modules\": [", "[]"}) {
        UseResourceFolder(catalogue);
        EXPECT_EQ(Load(), 0) << (catalogue ? catalogue : "missing resource");
        EXPECT_EQ(Modules::cachedModuleList.modules, before);
        // The folder name is the same in each pass, so it is removed here to let the next one
        // start without the previous catalogue.
        fs::remove_all(dir_);
    }
}
