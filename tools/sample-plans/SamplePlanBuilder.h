#pragma once

#include <string>
#include <vector>

#include "data/FloorMapRecords.h"
#include "engine/math/Math.h"

namespace Tovrin::Samples {

// Writes a sample home in metres: plan points are (x, z) with x to the east and z to the north,
// turned into the stored positions of the editor's reference rectangle. Each opening is checked
// against the rooms already drawn on its floor, so that a door or window off its wall fails the
// generator instead of shipping: draw a floor's rooms before its openings.
class SamplePlanBuilder {
  public:
    explicit SamplePlanBuilder(const Corvane::Designer::DataModel::BuildingSettings& settings);

    // Starts the next floor up. A fixed id keeps regenerated files the same.
    void Floor(const std::string& uniqueId);
    void Room(const std::string& name, const std::vector<engine::Vector2>& corners);
    void Outside(const std::string& name, const std::vector<engine::Vector2>& corners);

    // The opening calls throw std::runtime_error for an opening off every wall or too near a
    // corner, for a window that is not on an outer wall and for a passage that joins no rooms.
    // Each is centred at `at` on a wall. A door is as high as the building's doors.
    void Door(const std::string& name, engine::Vector2 at, float width, bool glazed = false);
    // `sill`: the height of its lower edge above the floor.
    void Window(const std::string& name, engine::Vector2 at, float width, float height, float sill);
    // A doorless passage between two rooms, as high as a door.
    void Opening(const std::string& name, engine::Vector2 at, float width);

    const Corvane::Designer::DataModel::FloorMapV2& Plan() const { return plan_; }

  private:
    Corvane::Designer::DataModel::FloorMapItem& Add(
        Corvane::Designer::DataModel::FloorMapItemType type, const std::string& name,
        const std::vector<engine::Vector2>& points, engine::Vector3 direction);
    // The direction of the wall under the opening, once its place is checked.
    engine::Vector3 WallDirection(Corvane::Designer::DataModel::FloorMapItemType type,
                                  const std::string& name, engine::Vector2 at, float width) const;

    Corvane::Designer::DataModel::FloorMapV2 plan_;
    std::vector<std::vector<std::vector<engine::Vector2>>> rooms_;  // per floor, in metres
};

}  // namespace Tovrin::Samples
