/*
 * Turns plan data into scene objects without an editor: an application controller in play mode, a
 * root object and one floor container per storey. The plan's settings go into the controller
 * first, since the build settings used for every storey are read back from it.
 */
#include "app/PlanBuilder.h"

#include "app/BuildingTemplates.h"
#include "building/FloorController.h"
#include "core/AppController.h"
#include "editor/Grid.h"

namespace Tovrin {

using namespace Corvane::Designer;

BuiltPlan BuildPlan(const DataModel::FloorMapV2& plan, int onlyFloor) {
    BuiltPlan built;
    engine::GameObject* appGo = engine::GameObject::Create("AppController");
    built.app = appGo->AddComponent<AppController>(
        [](AppController& a) { a.currentState = AppController::States::PlayMode; });
    if (plan.settings.wallsHeight > 0) built.app->SetFloorMapSettings(plan.settings);
    built.root = engine::GameObject::Create("FinalBuilding");
    if (!plan.floors) return built;
    const BuildSettings settings = built.app->CurrentBuildSettings();
    // Looked up once, while the scene holds no storey yet; a scene without a grid places points
    // as the shipped editor does.
    Grid* grid = engine::FindObjectOfType<Grid>();
    if (!grid) grid = &FloorController::DefaultGrid();
    const int count = static_cast<int>(plan.floors->size());
    for (int i = 0; i < count; ++i) {
        if (onlyFloor >= 0 && i != onlyFloor) continue;
        // With walls 2.7 high, floor 2 stands at 5.4; a floor built alone stands at 0.
        float y = onlyFloor >= 0 ? 0.0f : settings.wallsHeight * static_cast<float>(i);
        FloorController* floor = CreateFloorContainer("Floor_" + std::to_string(i),
                                                      built.root->transform(), y, built.app);
        // Set before BuildFloor, which places the floor's points by it.
        floor->grid = grid;
        // An `onlyFloor` past the last floor matches nothing and leaves the list of storeys empty.
        bool renderRoof = onlyFloor >= 0 || i == count - 1;
        floor->BuildFloor((*plan.floors)[i], renderRoof, settings);
        built.floors.push_back(floor);
    }
    return built;
}

}  // namespace Tovrin
