/*
 * Checks how a handler on a module's root collects the part renderers below it, gives parts their
 * outlines, and swaps their materials for a ghost and back. Each test builds the same small
 * module, runs one Application::Step so that the handler starts up, and then reads the handler's
 * lists and the parts' shared materials. Some calls are made before that step on purpose, since
 * ShowOutline must then only store its flag and Ghost must do nothing. Parts begin with
 * differently named materials, so a name tells which material a renderer holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "view/OutlineHandler.h"

using namespace engine;
using Corvane::Designer::OutlineHandler;

namespace {

class OutlineHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }

    static std::shared_ptr<Material> Named(const std::string& name) {
        return std::make_shared<Material>(name);
    }
    static MeshRenderer* Part(const std::string& name, Transform* parent,
                              std::shared_ptr<Material> m) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<MeshFilter>()->SetMesh(engine::ToMesh(MeshDraft::Cube(1)));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(m));
        return r;
    }

    // A module: a body on the root, a frame and a leg as children, a second leg of the same
    // name with its own material, a hit shape and a part that is switched off.
    void MakeModule() {
        root = GameObject::Create("Bed");
        // Root and body are both named Bed, but only the body has a renderer, so the "Bed" entry
        // expected among the materials can come only from the body.
        body = Part("Bed", nullptr, Named("body"));
        body->transform()->SetParent(root->transform(), false);
        frame = Part("Frame", root->transform(), Named("frame"));
        // The legs share a name but not a material, so a table keyed by name has one slot for the
        // two of them. The first leg created is the one expected to fill it.
        leg1 = Part("Leg", frame->transform(), Named("leg1"));
        leg2 = Part("Leg", frame->transform(), Named("leg2"));
        collider = Part("Collider", root->transform(), Named("collider"));
        hidden = Part("Hidden", root->transform(), Named("hidden"));
        // Switched off before the first step, so start-up already finds it inactive.
        hidden->gameObject()->SetActive(false);
        handler = root->AddComponent<OutlineHandler>();
    }

    GameObject* root = nullptr;
    MeshRenderer *body = nullptr, *frame = nullptr, *leg1 = nullptr, *leg2 = nullptr;
    MeshRenderer *collider = nullptr, *hidden = nullptr;
    OutlineHandler* handler = nullptr;
};

TEST_F(OutlineHandlerTest, StartUpTakesTheActiveRenderersTheirMaterialsAndOneOutlineEach) {
    MakeModule();
    // No ShowOutline call follows the step, so the outlines found enabled below can have got that
    // state only from the flag stored here.
    handler->ShowOutline(true, 3);  // before start-up only the flag changes
    EXPECT_TRUE(handler->outlines.empty());
    Application::Step(0.016f);

    // Body, frame, two legs and the collider make five. The collider counts as a renderer here
    // although it gets neither an outline nor a material entry.
    ASSERT_EQ(handler->renderers.size(), 5u);  // the switched-off part is not taken
    for (const auto& r : handler->renderers) EXPECT_NE(r.get(), hidden);
    // Four named parts outlined (the hit shape is not), each enabled as the flag said.
    ASSERT_EQ(handler->outlines.size(), 4u);
    for (const auto& o : handler->outlines) {
        ASSERT_TRUE(o);
        EXPECT_TRUE(o->enabled());
    }
    EXPECT_EQ(collider->GetComponent<Outline>(), nullptr);
    // The body's outline covers what lies under its object; the frame's covers its legs.
    EXPECT_EQ(body->GetComponent<Outline>()->renderers.size(), 1u);
    // Its own renderer and the two legs make three, although each leg has an outline of its own as
    // well.
    EXPECT_EQ(frame->GetComponent<Outline>()->renderers.size(), 3u);

    // Five renderers give three entries: the collider is left out and the two legs share one key.
    EXPECT_EQ(handler->materials.size(), 3u);  // Bed, Frame, Leg
    EXPECT_EQ(handler->materials.at("Leg")->name, "leg1");
    EXPECT_EQ(handler->materials.count("Collider"), 0u);
}

TEST_F(OutlineHandlerTest, AnOutlineAlreadyOnAPartIsKeptAndFollowsTheSwitch) {
    MakeModule();
    // Added before the step, so that start-up meets a part that already has an outline and must
    // not add a second.
    auto* own = frame->gameObject()->AddComponent<Outline>();
    own->color = Color::green();
    Application::Step(0.016f);
    EXPECT_EQ(frame->gameObject()->GetComponents<Outline>().size(), 1u);
    // The list stays empty because start-up does not fill in an outline it did not add itself.
    EXPECT_TRUE(own->renderers.empty());
    EXPECT_FALSE(own->enabled());

    handler->ShowOutline(true, 0);
    for (const auto& o : handler->outlines) EXPECT_TRUE(o->enabled());
    EXPECT_TRUE(handler->showingOutlines);
    handler->ShowOutline(false, 1);
    for (const auto& o : handler->outlines) EXPECT_FALSE(o->enabled());
}

TEST_F(OutlineHandlerTest, GhostThenUnghostGivesEachPartTheMaterialOfItsName) {
    MakeModule();
    auto ghost = Named("ghost");
    // Both the tint and the alpha differ from the white at 0.3 expected below, which shows that
    // Ghost takes its opacity from the argument and not from this colour.
    ghost->color = Color(0.2f, 0.4f, 0.6f, 0.5f);
    ghost->renderMode = Material::RenderMode::Transparent;
    handler->Ghost(ghost, 0.3f);  // before start-up: nothing
    EXPECT_EQ(body->sharedMaterial()->name, "body");

    Application::Step(0.016f);
    // Kept as a pointer, so the later checks prove that the collider holds the very same material
    // object and not a copy with the same name.
    const std::shared_ptr<Material> colliderOwn = collider->sharedMaterial();
    handler->Ghost(ghost, 0.3f);
    for (MeshRenderer* r : {body, frame, leg1, leg2}) {
        // The name matches the ghost but the colour does not, and the ghost itself must stay
        // unchanged, so the parts have to carry a separate material made from it.
        EXPECT_EQ(r->sharedMaterial()->name, "ghost");
        EXPECT_EQ(r->sharedMaterial()->color, Color(1, 1, 1, 0.3f));
        EXPECT_TRUE(r->sharedMaterial()->transparent());
    }
    EXPECT_EQ(collider->sharedMaterial(), colliderOwn);
    EXPECT_EQ(ghost->color, Color(0.2f, 0.4f, 0.6f, 0.5f)) << "the given material is shared";

    handler->Unghost();
    EXPECT_EQ(body->sharedMaterial()->name, "body");
    EXPECT_EQ(frame->sharedMaterial()->name, "frame");
    EXPECT_EQ(leg1->sharedMaterial()->name, "leg1");
    EXPECT_EQ(leg2->sharedMaterial()->name, "leg1");  // same name: the first one's
    EXPECT_EQ(collider->sharedMaterial(), colliderOwn);
}

TEST_F(OutlineHandlerTest, AnOpaqueGhostMaterialStillLetsWhatIsBehindShow) {
    MakeModule();
    Application::Step(0.016f);
    handler->Ghost(Named("plain"), 0.4f);
    EXPECT_TRUE(body->sharedMaterial()->transparent());
    // Ghosting again without Unghost in between must also work. At full opacity nothing behind
    // needs to show, so the material goes back to opaque.
    handler->Ghost(Named("plain"), 1.0f);
    EXPECT_FALSE(body->sharedMaterial()->transparent());
}

TEST_F(OutlineHandlerTest, PartsRemovedMeanwhileAreSkipped) {
    MakeModule();
    Application::Step(0.016f);
    // Both removals come after start-up, when the handler has already filled its lists, so the
    // calls below run over entries whose objects are gone.
    DestroyImmediate(leg2->gameObject());
    DestroyImmediate(body->GetComponent<Outline>());
    handler->ShowOutline(true, 0);
    handler->Ghost(Named("ghost"), 0.5f);
    handler->Unghost();
    // The shared "Leg" entry must still restore the remaining leg after the other one is
    // destroyed.
    EXPECT_EQ(leg1->sharedMaterial()->name, "leg1");
    EXPECT_TRUE(frame->GetComponent<Outline>()->enabled());
}

}  // namespace
