/*
 * Checks the starter furniture from its catalogue entry to its template, its exported model and
 * its picture. The fixture registers the templates after resetting the engine, and the tests then
 * load them from Resources by folder and prefab name. Copies are examined from outside, with a ray
 * and an overlap query against their layers, through their named joint children and through the
 * nodes the exporter collects.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/ModuleTemplates.h"
#include "core/Layers.h"
#include "core/RCSettings.h"
#include "data/ModuleDataModels.h"
#include "engine/core/Application.h"
#include "engine/export/ModelCollector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "interior/Join.h"
#include "interior/ModuleMeshes.h"
#include "interior/ModulePlacementHooks.h"

using namespace Tovrin;
using namespace Corvane::Designer;
using engine::GameObject;
using engine::Vector3;

namespace {
class ModuleTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        RegisterModuleTemplates();
    }
    void TearDown() override {
        // The hook is static and a test stores a lambda in it that refers to a local counter. Left
        // in place, it would write to a variable that no longer exists when a later test makes a
        // copy.
        ModulePlacementHooks::prepareModule = nullptr;
        engine::Application::Reset();
    }
};
}  // namespace

// The shipped catalogue offers exactly the modules that have a template, and a copy of each is
// found by a ray on the module layer and by joint overlaps on the joint layer, turned with it.
TEST_F(ModuleTemplatesTest, EveryCatalogueModuleHasATemplateWithJoints) {
    std::set<std::string> catalogue;
    Data::ModuleDataModels::GetAllModules([&](const Data::ModuleDataModels::ModuleList& list) {
        for (const auto& m : *list.modules) {
            catalogue.insert(m.prefab);
            const ModuleMesh* mesh = FindStarterModule(m.prefab);
            ASSERT_NE(mesh, nullptr) << m.prefab;
            EXPECT_EQ(m.title, mesh->title);
            EXPECT_EQ(m.type, mesh->category);
        }
    });
    // The names in the catalogue were all found among the starter modules above, so equal counts
    // mean that no starter module is missing from it. The check also fails if the callback has not
    // run by now or if two entries share a prefab name.
    EXPECT_EQ(catalogue.size(), StarterModules().size());

    // The hook must run once for each copy made from a template; the total is compared with the
    // number of starter modules at the end.
    int prepared = 0;
    ModulePlacementHooks::prepareModule = [&](GameObject*) { ++prepared; };
    const Vector3 at(3.0f, 0.0f, -2.0f);
    for (const ModuleMesh& m : StarterModules()) {
        SCOPED_TRACE(m.prefab);
        const engine::Template* t =
            engine::Resources::LoadTemplate(RCSettings::MODULES_FOLDER + m.prefab);
        ASSERT_TRUE(t && *t);
        GameObject* go = engine::Instantiate(*t);
        go->transform()->SetPosition(at);
        // A quarter turn moves an offset along x onto z, so a joint or collider that ignored the
        // module's rotation would be missed by the checks below.
        go->transform()->SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
        EXPECT_EQ(go->layer, Layers::ModuleNumber);
        EXPECT_FALSE(go->GetComponentsInChildren<engine::MeshRenderer>().empty());

        // The ray runs from y 10 down to y -10 over the module's origin. The module stands at y 0,
        // so one of height 0.5 has to be hit at y 0.5.
        auto hit = engine::Physics::Raycast(at + Vector3(0.0f, 10.0f, 0.0f), {0.0f, -1.0f, 0.0f},
                                            20.0f, Layers::ModuleMask);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, m.size.y, 1e-3f) << "picked on its top";

        // The joints turn with the module.
        engine::Transform* left = go->transform()->Find("LJoint");
        ASSERT_NE(left, nullptr);
        const Vector3 expected = at + engine::Euler(0.0f, 90.0f, 0.0f) * LeftJointPosition(m);
        EXPECT_NEAR(glm::distance(left->position(), expected), 0.0f, 1e-4f);
        EXPECT_EQ(left->gameObject()->layer, Layers::JoinNumber);
        // With a radius of 0.01 the query reaches just the joint at that spot, so a second hit
        // would mean a doubled collider or a copy that was not removed.
        const auto found = engine::Physics::OverlapSphere(expected, 0.01f, Layers::JoinMask);
        EXPECT_EQ(found.size(), 1u);
        for (const char* joint : {"RJoint", "FJoint"}) {
            engine::Transform* j = go->transform()->Find(joint);
            ASSERT_NE(j, nullptr) << joint;
            EXPECT_NE(j->GetComponent<engine::SphereCollider>(), nullptr);
            EXPECT_NE(j->GetComponent<Join>(), nullptr);
            EXPECT_NEAR(glm::dot(j->forward(), go->transform()->forward()), 1.0f, 1e-5f)
                << "joints face the module's front";
        }
        // The copies all stand at the same place, so this one must be gone at once; if it stayed
        // until a later frame, the next copy's ray and overlap query could hit it.
        engine::DestroyImmediate(go);
    }
    EXPECT_EQ(prepared, static_cast<int>(StarterModules().size()));
}

// The export takes placed furniture along: a node named after the module with its parts.
TEST_F(ModuleTemplatesTest, TheModelExportCarriesFurnitureNamedAfterItsModules) {
    GameObject* room = GameObject::Create("Modules");
    // Copies carry the suffix "(Clone)", which is why the node names below have it too.
    for (const char* prefab : {"Bed", "Sofa"})
        engine::Instantiate(*engine::Resources::LoadTemplate(RCSettings::MODULES_FOLDER + prefab),
                            room->transform());
    const engine::ExportModel model = engine::ModelCollector::Collect(room);
    std::set<std::string> names;
    for (const auto& node : model.nodes) names.insert(node.name);
    EXPECT_TRUE(names.count("Bed(Clone)")) << "the bed's node";
    EXPECT_TRUE(names.count("Sofa(Clone)")) << "the sofa's node";
    // Two modules merged into one part apiece would give 2; at least 4 are needed for their
    // colours to stay apart.
    EXPECT_GE(model.parts.size(), 4u) << "their coloured parts";
}

// Every catalogue card has its built-in picture: the module on a clear background.
TEST_F(ModuleTemplatesTest, EveryModuleHasABuiltInThumbnail) {
    for (const ModuleMesh& m : StarterModules()) {
        SCOPED_TRACE(m.prefab);
        auto bytes = engine::Resources::LoadBytes(RCSettings::MODULE_THUMBNAIL_FOLDER + m.prefab);
        ASSERT_TRUE(bytes) << "run scripts/render-samples";
        engine::Texture2D picture;
        ASSERT_TRUE(picture.LoadImage(std::string_view(*bytes)));
        EXPECT_EQ(picture.width(), 256);
        EXPECT_EQ(picture.GetPixel(0, 0).a, 0.0f) << "clear around the module";
        // Counts the pixels that are more than half opaque. A picture of 256 x 256 has 65536
        // pixels, so over 8192 of them must belong to the module; an empty or tiny rendering
        // fails.
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) drawn += picture.GetPixel(x, y).a > 0.5f;
        EXPECT_GT(drawn, picture.width() * picture.height() / 8) << "the module fills it";
    }
}
