/*
 * Composes the plan editor's objects from templates, where a template is a name with a function
 * that builds the object under a given parent and returns its root. The room, the outside area and
 * the insert start from a generator's template and get a drawer, a label or a mark on top, while
 * the opening group and the building are put together here from empty objects. The building
 * functions hold copies of the templates they wrap, so they can run long after the function that
 * made them has returned. Registration then puts four of them under resource names.
 */
#include "app/DrawerTemplates.h"

#include "app/BuildingTemplates.h"
#include "building/BuildingController.h"
#include "building/BuildingMaterialController.h"
#include "building/MeshHolder.h"
#include "building/OutsideController.h"
#include "building/RoomController.h"
#include "core/Layers.h"
#include "core/Tags.h"
#include "editor/OpeningController.h"
#include "editor/OpeningPlanMark.h"
#include "editor/RoomPlanLabel.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"

namespace Tovrin {

using namespace Corvane::Designer;
using engine::GameObject;
using engine::Transform;

namespace {
// The generator's template with the drawer added to its root.
template <class Drawer>
engine::Template WithDrawer(engine::Template generator, const char* name) {
    // The generator is captured by value because the build runs after this function has returned.
    // The drawer goes on after the generator's own build, so the components that build puts on the
    // root are there before it.
    return {name, [generator](Transform* parent) {
                GameObject* go = generator.build(parent);
                go->AddComponent<Drawer>();
                return go;
            }};
}
}  // namespace

// Wraps twice: the inner template is the generator with its drawer, and the outer one adds a child
// object for the label.
engine::Template RoomDrawerTemplate() {
    engine::Template drawer = WithDrawer<RoomController>(RoomTemplate(), "RoomController");
    return {"RoomController", [drawer](Transform* parent) {
                GameObject* go = drawer.build(parent);
                GameObject* labelObject = GameObject::Create("PlanLabel", go->transform());
                auto* label = labelObject->AddComponent<engine::TextLabel>();
                label->color = {0.12f, 0.16f, 0.23f, 1.0f};
                // A light plate keeps the dark text readable on dark floors as on light ones.
                label->backing = {1.0f, 1.0f, 1.0f, 0.82f};
                // The callback captures locals by reference, so it has to run within this call.
                // The drawer it looks up is the one the inner template has just put on the root.
                labelObject->AddComponent<RoomPlanLabel>([&](RoomPlanLabel& l) {
                    l.drawer = go->GetComponent<RoomController>();
                    l.label = label;
                });
                return go;
            }};
}

engine::Template OutsideDrawerTemplate() {
    return WithDrawer<OutsideController>(OutsideTemplate(), "OutsideController");
}

// The mark gets its own child object and mesh, apart from the door or window it belongs to.
engine::Template PlanOpeningTemplate() {
    engine::Template insert = OpeningTemplate();
    return {"ProceduralOpening", [insert](Transform* parent) {
                GameObject* go = insert.build(parent);
                engine::MeshFilter* mf = MeshHolder::Create("PlanMark", go->transform());
                // Relies on MeshHolder::Create putting a renderer beside the filter: the result is
                // used without a null test.
                auto* mr = mf->GetComponent<engine::MeshRenderer>();
                // The mark is a drawing on the plan, so it neither casts shadows nor takes them.
                mr->shadowCastingMode = engine::ShadowCastingMode::Off;
                mr->receiveShadows = false;
                mf->gameObject()->AddComponent<OpeningPlanMark>([&](OpeningPlanMark& m) {
                    m.mf = mf;
                    m.mr = mr;
                });
                return go;
            }};
}

// The group is built without inserts. It hands its controller the template for them, so an insert
// made from it comes with its plan mark.
engine::Template OpeningDrawerTemplate() {
    return {"OpeningController", [](Transform* parent) {
                GameObject* go = GameObject::Create("OpeningController", parent);
                go->AddComponent<OpeningController>(
                    [](OpeningController& o) { o.openingPrefab = PlanOpeningTemplate(); });
                return go;
            }};
}

// `app` is captured as a plain pointer, so an application passed in must still exist whenever the
// template is built.
engine::Template EditorBuildingTemplate(AppController* app) {
    return {"Building", [app](Transform* parent) {
                GameObject* go = GameObject::Create("Building", parent);
                go->tag = Tags::ExteriorWall;
                go->layer = Layers::ExteriorWallNumber;
                // The mesh objects come first because the components below are given their filters
                // and renderers. The shell repeats the root's tag and layer, while the roof has
                // its own, so the two can be told apart.
                engine::MeshFilter* shellMf = MeshHolder::Create("ExteriorWalls", go->transform());
                shellMf->gameObject()->tag = Tags::ExteriorWall;
                shellMf->gameObject()->layer = Layers::ExteriorWallNumber;
                engine::MeshFilter* roofMf = MeshHolder::Create("RoofMesh", go->transform());
                roofMf->gameObject()->tag = Tags::Roof;
                roofMf->gameObject()->layer = Layers::RoofNumber;
                go->AddComponent<ProceduralBuilding>([&](ProceduralBuilding& b) {
                    b.wallsMf = shellMf;
                    b.appController = app;
                });
                go->AddComponent<ProceduralRoofTop>([&](ProceduralRoofTop& r) {
                    r.roofMf = roofMf;
                    r.appController = app;
                });
                go->AddComponent<BuildingMaterialController>([&](BuildingMaterialController& m) {
                    m.exteriorWalls = shellMf->GetComponent<engine::MeshRenderer>();
                    m.roof = roofMf->GetComponent<engine::MeshRenderer>();
                });
                // Added last, so the shell, roof and material components are already on the object
                // when this one joins them.
                go->AddComponent<BuildingController>();
                return go;
            }};
}

// The resource names differ from the names inside the templates: "Editor/RoomController_Prefab"
// builds from the template named "RoomController". The building is registered without an
// application, so it takes the null default. The single insert has no entry here, as the opening
// group carries its template.
void RegisterDrawerTemplates() {
    engine::Resources::RegisterTemplate("Editor/RoomController_Prefab", RoomDrawerTemplate());
    engine::Resources::RegisterTemplate("Editor/OutsideController_Prefab", OutsideDrawerTemplate());
    engine::Resources::RegisterTemplate("Editor/OpeningController_Prefab", OpeningDrawerTemplate());
    engine::Resources::RegisterTemplate("Editor/Building_Prefab", EditorBuildingTemplate());
}

}  // namespace Tovrin
