#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BenchPlans.h"
#include "app/PlanBuilder.h"
#include "building/ProceduralBuilding.h"
#include "core/Layers.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "interior/Join.h"
#include "interior/ModuleController.h"
#include "interior/ModulePlacement.h"

namespace {

using Corvane::Designer::Join;
using Corvane::Designer::Layers;
using Corvane::Designer::ModuleController;
using Corvane::Designer::ProceduralBuilding;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

struct Box {
    float x0, z0, x1, z1;
};
// The box of a room's outline, less the wall thickness.
Box InnerBox(const engine::Path2& outline) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& p : outline) {
        b.x0 = std::min(b.x0, p.x);
        b.z0 = std::min(b.z0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.z1 = std::max(b.z1, p.y);
    }
    const float wall = 0.1f;
    return {b.x0 + wall, b.z0 + wall, b.x1 - wall, b.z1 - wall};
}

// A 1 m wide, 0.6 m deep module with its three joints.
Transform* MakeModule(Vector3 at, float headingY) {
    GameObject* root = GameObject::Create("Module");
    root->layer = Layers::ModuleNumber;
    root->AddComponent<ModuleController>();
    Transform* t = root->transform();
    const struct {
        const char* name;
        Vector3 local;
    } joints[] = {
        {"LJoint", {-0.5f, 0, -0.3f}}, {"RJoint", {0.5f, 0, -0.3f}}, {"FJoint", {0, 0, 0.3f}}};
    for (const auto& j : joints) {
        GameObject* go = GameObject::Create(j.name, t);
        go->layer = Layers::JoinNumber;
        go->transform()->localPosition = j.local;
        go->AddComponent<Join>();
        go->AddComponent<engine::SphereCollider>()->radius = 0.05f;
    }
    t->SetPosition(at);
    t->SetEulerAngles({0, headingY, 0});
    return t;
}

// One step of a drag in a floor of 50 rooms of 4 x 3 m (walls, doors and windows with their
// colliders) holding 200 modules, four against the walls of each room: the dragged module is
// snapped at a pointer that walks from the middle of a room to the wall beside a placed module,
// so that the steps cover free, wall and side-by-side snapping.
void SnapDraggedModule(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    engine::Application::Reset();
    Tovrin::BuildPlan(Tovrin::bench::FiftyRoomFloor(), 0);
    const auto* building = engine::FindObjectOfType<ProceduralBuilding>();
    if (!building || building->RoomsContours().size() != 50) {
        state.SkipWithError("the plan did not build its 50 rooms");
        return;
    }
    // Each room's inner box: two modules against the north wall, one against the south and one
    // against the east wall.
    std::vector<Box> rooms;
    for (const auto& outline : building->RoomsContours()) rooms.push_back(InnerBox(outline));
    for (const Box& b : rooms) {
        const float midX = (b.x0 + b.x1) / 2, midZ = (b.z0 + b.z1) / 2;
        MakeModule({midX - 1.0f, 0, b.z1 - 0.3f}, 180.0f);
        MakeModule({midX + 1.0f, 0, b.z1 - 0.3f}, 180.0f);
        MakeModule({midX - 1.0f, 0, b.z0 + 0.3f}, 0.0f);
        MakeModule({b.x1 - 0.3f, 0, midZ}, 270.0f);
    }
    auto* tool = GameObject::Create("Placement")->AddComponent<Tovrin::ModulePlacement>();
    const Box& room = rooms[rooms.size() / 2];
    const float midX = (room.x0 + room.x1) / 2, midZ = (room.z0 + room.z1) / 2;
    Transform* dragged = MakeModule({midX, 0, midZ}, 0.0f);
    engine::Application::Step(1.0f / 60.0f);

    // From the middle of a room towards its north wall, between the two modules there.
    const Vector3 from(midX, 0, midZ), to(midX, 0, room.z1 - 0.35f);
    int i = 0, snapped = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(i++ % 16) / 15.0f;
        if (tool->SnapModule(dragged, from + (to - from) * t) !=
            Tovrin::ModulePlacement::Snap::Free)
            ++snapped;
    }
    benchmark::DoNotOptimize(dragged->position());
    state.counters["snapped_share"] = static_cast<double>(snapped) / std::max(i, 1);
    state.SetLabel("50 rooms, 200 placed modules, one dragged");
    engine::Application::Reset();
}
BENCHMARK(SnapDraggedModule)->Unit(benchmark::kMicrosecond);

// A module picked from the catalogue in the same floor, asked for at the middle of a room that a
// rug as large as the room fills: the free spot is found in another room. Arg 0 places it where
// it was asked for (the placement before free spots), arg 1 on the nearest free spot.
void PlacePickedModule(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    engine::Application::Reset();
    Tovrin::BuildPlan(Tovrin::bench::FiftyRoomFloor(), 0);
    const auto* building = engine::FindObjectOfType<ProceduralBuilding>();
    if (!building || building->RoomsContours().size() != 50) {
        state.SkipWithError("the plan did not build its 50 rooms");
        return;
    }
    std::vector<Box> rooms;
    for (const auto& outline : building->RoomsContours()) rooms.push_back(InnerBox(outline));
    for (const Box& b : rooms) {
        const float midX = (b.x0 + b.x1) / 2, midZ = (b.z0 + b.z1) / 2;
        MakeModule({midX - 1.0f, 0, b.z1 - 0.3f}, 180.0f);
        MakeModule({midX + 1.0f, 0, b.z1 - 0.3f}, 180.0f);
        MakeModule({midX - 1.0f, 0, b.z0 + 0.3f}, 0.0f);
        MakeModule({b.x1 - 0.3f, 0, midZ}, 270.0f);
    }
    const Box& room = rooms[rooms.size() / 2];
    const Vector3 middle((room.x0 + room.x1) / 2, 0, (room.z0 + room.z1) / 2);
    Transform* rug = MakeModule(middle, 0.0f);
    rug->localScale = Vector3(room.x1 - room.x0 - 0.1f, 1.0f, (room.z1 - room.z0 - 0.1f) / 0.6f);
    auto* tool = GameObject::Create("Placement")->AddComponent<Tovrin::ModulePlacement>();
    Transform* picked = MakeModule(middle, 0.0f);
    auto* controller = picked->GetComponent<ModuleController>();
    engine::Application::Step(1.0f / 60.0f);
    const bool freeSpot = state.range(0) == 1;
    for (auto _ : state) {
        picked->SetPosition(middle);
        picked->SetEulerAngles({0, 0, 0});
        if (freeSpot)
            tool->PlaceOnFreeSpot(controller, middle);
        else
            tool->Place(controller, middle);
    }
    benchmark::DoNotOptimize(picked->position());
    state.counters["moved_m"] = engine::Distance(picked->position(), middle);
    state.SetLabel(freeSpot ? "free spot, 50 rooms, 201 modules" : "where asked, 50 rooms");
    engine::Application::Reset();
}
BENCHMARK(PlacePickedModule)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
