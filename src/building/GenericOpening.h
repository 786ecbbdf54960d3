#pragma once

#include <concepts>
#include <string_view>

#include "data/FloorMapRecords.h"
#include "engine/math/Math.h"

namespace Corvane::Designer {

// Anything that carries the ten opening parameters as accessors, such as an editor menu entry.
template <class T>
concept OpeningParameterSource = requires(const T& s) {
    { s.Width() } -> std::convertible_to<float>;
    { s.Height() } -> std::convertible_to<float>;
    { s.YPos() } -> std::convertible_to<float>;
    { s.HasWindow() } -> std::convertible_to<bool>;
    { s.IsOpen() } -> std::convertible_to<bool>;
    { s.WindowFrameSize() } -> std::convertible_to<float>;
    { s.WindowSizeH() } -> std::convertible_to<float>;
    { s.WindowSizeV() } -> std::convertible_to<float>;
    { s.WindowSubDivH() } -> std::convertible_to<int>;
    { s.WindowSubDivV() } -> std::convertible_to<int>;
};

// One door, window or plain opening to be cut into walls. A value: every wall that claims it
// works on its own copy. Lengths in metres; xPos is measured along the claiming wall and stays 0
// until a wall claims the opening.
struct GenericOpening {
    enum class OpeningType { Door = 0, Window = 1, Opening = 2 };

    OpeningType type = OpeningType::Door;
    float width = 0;
    float height = 0;
    float xPos = 0;
    float yPos = 0;  // offset of the hole's centre from mid-wall height
    engine::Vector3 worldPos{0.0f};
    engine::Vector3 direction{0.0f};
    bool hasWindow = false;
    bool isOpen = false;
    float windowFrameSize = 0;
    float windowSizeH = 0;
    float windowSizeV = 0;
    int windowSubDivH = 0;
    int windowSubDivV = 0;

    GenericOpening() = default;
    GenericOpening(OpeningType t, const engine::Vector3& position,
                   const DataModel::FloorMapItem& item);
    template <OpeningParameterSource Source>
    GenericOpening(OpeningType t, const engine::Vector3& position, const Source& s)
        : type(t),
          width(s.Width()),
          height(s.Height()),
          yPos(s.YPos()),
          worldPos(position),
          hasWindow(s.HasWindow()),
          isOpen(s.IsOpen()),
          windowFrameSize(s.WindowFrameSize()),
          windowSizeH(s.WindowSizeH()),
          windowSizeV(s.WindowSizeV()),
          windowSubDivH(s.WindowSubDivH()),
          windowSubDivV(s.WindowSubDivV()) {}

    // "Door", "Window" or "Opening"; any other text reads as a door.
    static OpeningType ParseOpeningType(std::string_view name);
    // Door, Window and Opening map to their opening type; false for rooms and outside areas.
    static bool TryFromItemType(DataModel::FloorMapItemType itemType, OpeningType& out);
    static DataModel::FloorMapItemType ToItemType(OpeningType t);

    bool operator==(const GenericOpening&) const = default;
};

}  // namespace Corvane::Designer
