/*
 * Builds the object trees of a procedural building in code. A template pairs a name with a
 * function that creates a root object under a given parent, hangs mesh holders below it, then adds
 * components that point at those holders. Children come first because the components' set-up
 * lambdas need their pointers. CreateFloorContainer goes one step further: it makes a storey
 * template on the spot, instantiates it once and hands its FloorController the room, outside and
 * opening templates. RegisterBuildingTemplates offers those three under resource paths as well,
 * while the storey is reached through its function.
 */
#include "app/BuildingTemplates.h"

#include "building/BuildingMaterialController.h"
#include "building/FloorController.h"
#include "building/MeshHolder.h"
#include "building/SpaceMaterialController.h"
#include "core/AppController.h"
#include "core/Layers.h"
#include "core/Tags.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"

namespace Tovrin {

using namespace Corvane::Designer;
using engine::GameObject;
using engine::Transform;

namespace {
// Layer and tag are set on the holder alone, not inherited from the parent, so callers pass both
// even where the root already carries the same pair.
engine::MeshFilter* Holder(const std::string& name, Transform* parent, int layer,
                           const std::string& tag) {
    engine::MeshFilter* mf = MeshHolder::Create(name, parent);
    mf->gameObject()->layer = layer;
    mf->gameObject()->tag = tag;
    return mf;
}
}  // namespace

// The root gets the room tag but no layer; the layers sit on the four holders, so walls, floor,
// ceiling and room box can be told apart by layer.
engine::Template RoomTemplate() {
    return {
        "ProceduralRoom", [](Transform* parent) {
            GameObject* go = GameObject::Create("ProceduralRoom", parent);
            go->tag = Tags::Room;
            Transform* t = go->transform();
            auto* walls = Holder("Walls", t, Layers::WallNumber, Tags::Wall);
            auto* floor = Holder("Floor", t, Layers::FloorNumber, Tags::Floor);
            auto* ceiling = Holder("Ceiling", t, Layers::CeilNumber, Tags::Ceil);
            auto* box = Holder("RoomBox", t, Layers::RoomBoxNumber, Tags::Untagged);
            // The room box is a volume for picking rooms, never drawn: it lies exactly on the
            // room's own floor and walls.
            box->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
            auto* probe =
                GameObject::Create("ReflectionProbe", t)->AddComponent<engine::ReflectionProbe>();
            // The lambda borrows the local pointers by reference, so it has to run before this
            // function returns and must not be kept for later.
            go->AddComponent<ProceduralRoom>([&](ProceduralRoom& r) {
                r.walls = walls;
                r.floor = floor;
                r.ceiling = ceiling;
                r.roomBox = box;
                r.reflectionProbe = probe;
            });
            // Takes the renderers of the same holders that ProceduralRoom got as mesh filters, so
            // geometry and materials meet on the same objects. The room box is left out because
            // its renderer is off.
            go->AddComponent<SpaceMaterialController>([&](SpaceMaterialController& m) {
                m.walls = walls->GetComponent<engine::MeshRenderer>();
                m.floor = floor->GetComponent<engine::MeshRenderer>();
                m.ceiling = ceiling->GetComponent<engine::MeshRenderer>();
            });
            return go;
        }};
}

// An outside area has a floor and nothing else, so the material controller's walls and ceiling
// keep their default values here. Unlike a room, the root carries a layer too, the same one as its
// floor.
engine::Template OutsideTemplate() {
    return {"ProceduralOutside", [](Transform* parent) {
                GameObject* go = GameObject::Create("ProceduralOutside", parent);
                go->tag = Tags::Outside;
                go->layer = Layers::OutsideNumber;
                auto* floor =
                    Holder("Floor", go->transform(), Layers::OutsideNumber, Tags::Outside);
                go->AddComponent<ProceduralOutside>([&](ProceduralOutside& o) { o.floor = floor; });
                go->AddComponent<SpaceMaterialController>([&](SpaceMaterialController& m) {
                    m.floor = floor->GetComponent<engine::MeshRenderer>();
                });
                return go;
            }};
}

// Door, glass and handles are separate meshes but share the wall layer, so a query by layer finds
// them together with the walls. They are untagged, and the root gets neither tag nor layer.
engine::Template OpeningTemplate() {
    return {"ProceduralOpening", [](Transform* parent) {
                GameObject* go = GameObject::Create("ProceduralOpening", parent);
                Transform* t = go->transform();
                auto* door = Holder("Door", t, Layers::WallNumber, Tags::Untagged);
                auto* glass = Holder("Glass", t, Layers::WallNumber, Tags::Untagged);
                auto* handle = Holder("Handles", t, Layers::WallNumber, Tags::Untagged);
                go->AddComponent<ProceduralOpening>([&](ProceduralOpening& o) {
                    o.doorMf = door;
                    o.glassMf = glass;
                    o.handleMf = handle;
                });
                return go;
            }};
}

FloorController* CreateFloorContainer(const std::string& name, Transform* parent, float y,
                                      AppController* app) {
    // The lambda copies `app`, which may be null; shell and roof then receive null as their
    // controller.
    engine::Template storey{
        name, [app](Transform* p) {
            GameObject* go = GameObject::Create("Floor", p);
            Transform* t = go->transform();
            // These three start empty and are handed to the FloorController as the parents for
            // what the storey will hold.
            Transform* rooms = GameObject::Create("Rooms", t)->transform();
            Transform* openings = GameObject::Create("Openings", t)->transform();
            Transform* modules = GameObject::Create("Modules", t)->transform();
            GameObject* shellGo = GameObject::Create("Building", t);
            shellGo->tag = Tags::ExteriorWall;
            shellGo->layer = Layers::ExteriorWallNumber;
            auto* shellMf = Holder("ExteriorWalls", shellGo->transform(),
                                   Layers::ExteriorWallNumber, Tags::ExteriorWall);
            auto* shell = shellGo->AddComponent<ProceduralBuilding>([&](ProceduralBuilding& b) {
                b.wallsMf = shellMf;
                b.appController = app;
            });
            GameObject* roofGo = GameObject::Create("Roof", t);
            roofGo->tag = Tags::Roof;
            roofGo->layer = Layers::RoofNumber;
            auto* roofMf = Holder("RoofMesh", roofGo->transform(), Layers::RoofNumber, Tags::Roof);
            auto* roof = roofGo->AddComponent<ProceduralRoofTop>([&](ProceduralRoofTop& r) {
                r.roofMf = roofMf;
                r.appController = app;
            });
            auto* shellLook =
                go->AddComponent<BuildingMaterialController>([&](BuildingMaterialController& m) {
                    m.exteriorWalls = shellMf->GetComponent<engine::MeshRenderer>();
                    m.roof = roofMf->GetComponent<engine::MeshRenderer>();
                });
            // Added last, because it takes pointers to the containers, the shell, the roof and the
            // material controller made above.
            go->AddComponent<FloorController>([&](FloorController& f) {
                // The templates are built afresh for the storey instead of being looked up as
                // resources, so a storey works without RegisterBuildingTemplates having run.
                f.proceduralRoomPrefab = RoomTemplate();
                f.proceduralOutsidePrefab = OutsideTemplate();
                f.proceduralOpeningPrefab = OpeningTemplate();
                f.building = shell;
                f.roof = roof;
                f.buildingMaterialController = shellLook;
                f.roomsContainer = rooms;
                f.openingsContainer = openings;
                f.modulesContainer = modules;
            });
            return go;
        }};
    GameObject* go = engine::Instantiate(storey, parent);
    // The tree is built under the fixed name "Floor", so the storey's own name is set afterwards.
    // The height is local to `parent`: y = 2.8 puts the storey at (0, 2.8, 0) from the parent's
    // origin.
    go->name = name;
    go->transform()->localPosition = {0.0f, y, 0.0f};
    return go->GetComponent<FloorController>();
}

// The paths are lookup keys, so code that loads a template by path must use exactly these strings.
void RegisterBuildingTemplates() {
    engine::Resources::RegisterTemplate("Room/ProceduralRoom_Prefab", RoomTemplate());
    engine::Resources::RegisterTemplate("Room/ProceduralOutside_Prefab", OutsideTemplate());
    engine::Resources::RegisterTemplate("Room/ProceduralOpening_Prefab", OpeningTemplate());
}

}  // namespace Tovrin
