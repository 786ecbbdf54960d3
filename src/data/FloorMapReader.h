#pragma once

#include <any>
#include <string>
#include <vector>

#include "data/BaseReader.h"
#include "data/FloorMapRecords.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace Corvane::Designer {

class AppController;
class FloorController;

// Builds the finished building of a saved project: one storey container per floor under this
// object, stacked by the storey height, the top one with the configured roof. Makes no editor
// rows or control points.
class FloorMapReader : public BaseReader {
  public:
    bool floorMapLoaded = false;
    // The storeys of the last build, ground floor first.
    std::vector<engine::Ref<FloorController>> floorsList;
    DataModel::FloorMapV2 currentFloorMap;
    engine::Ref<AppController> appController;
    // The storey container, from the scene set-up; unset, the shared container of the base.
    engine::Template floorContainerPrefab;

    std::string GetFolderName() const override;
    // Builds FloorMaps/<name>.json, saves its "Building_" picture and raises the loaded
    // event (always: the flag is kept for callers of the reader interface).
    void ReplaceAndLoad(const std::string& name, bool sendLoadedEvent) override;
    void LoadInternal(const std::string& name, bool sendLoadedEvent);
    // Holds the built storeys as std::vector<FloorController*>. A text that does not parse
    // shows the "Error" alert and builds nothing.
    std::any DeserializeToScene(const std::string& text) override;
    // onlySpecificFloorIndex < 0: every floor. Null when the project has no floors.
    std::vector<FloorController*>* DeserializeToScene(const DataModel::FloorMapV2& project,
                                                      int onlySpecificFloorIndex);
    // Empty id: every floor; an id no floor has builds nothing and gives null.
    std::vector<FloorController*>* DeserializeToScene(const DataModel::FloorMapV2& project,
                                                      const std::string& onlySpecificFloorId);
    void Clear();
    void OnRequestClearAll(bool clearFloorsUI, bool clearFloorMapUI, bool clearScene);
    // The preview building stays until the next clear.
    void Unload() override {}

    void Awake() override;
    void OnDestroy() override;

  private:
    // Parses into currentFloorMap; a text that does not parse shows the "Error" alert.
    bool Read(const std::string& text);
    // Takes over the stored settings a build can use and returns the storey height to stack by.
    float ApplySettings(const DataModel::BuildingSettings& settings);
    FloorController* MakeStorey(float yPos);
    // Saves the "Building_" picture once the storeys are ready to be seen.
    engine::Coroutine CaptureWhenReady(std::string picture);

    std::vector<FloorController*> built_;
    bool subscribed_ = false;
    int capture_ = 0;
};

}  // namespace Corvane::Designer
