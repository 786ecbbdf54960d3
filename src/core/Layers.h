/*
 * Describes each layer by three constants that belong together: a name, a number and a mask with
 * only that number's bit set. Number and mask are not interchangeable: Wall is layer 10, but its
 * mask is 1024. Numbers and masks are constexpr and can serve as case labels, while the names are
 * string objects. The nested enum repeats the numbers by hand, so a change to a layer has to be
 * made in both places.
 */
#pragma once

#include <string>

namespace Corvane::Designer {

// Render and physics layers the scenes are set up with: name, number and mask (1 << number).
struct Layers {
    static inline const std::string Default = "Default";
    static constexpr int DefaultNumber = 0;
    // Layer 0 still has a bit of its own, so its mask is 1; a mask of 0 selects no layer at all.
    static constexpr int DefaultMask = 1 << 0;
    static inline const std::string TransparentFX = "TransparentFX";
    static constexpr int TransparentFXNumber = 1;
    static constexpr int TransparentFXMask = 1 << 1;
    // The text has a space that the identifier lacks, so a layer's name cannot be derived from its
    // identifier.
    static inline const std::string IgnoreRaycast = "Ignore Raycast";
    static constexpr int IgnoreRaycastNumber = 2;
    static constexpr int IgnoreRaycastMask = 1 << 2;
    static inline const std::string Water = "Water";
    // Number 3 has no entry, nor have 6 and 7 further down, so the numbers cannot be walked as an
    // unbroken range.
    static constexpr int WaterNumber = 4;
    static constexpr int WaterMask = 1 << 4;
    static inline const std::string UI = "UI";
    static constexpr int UINumber = 5;
    static constexpr int UIMask = 1 << 5;
    static inline const std::string FX = "FX";
    static constexpr int FXNumber = 8;
    static constexpr int FXMask = 1 << 8;
    static inline const std::string Floor = "Floor";
    static constexpr int FloorNumber = 9;
    static constexpr int FloorMask = 1 << 9;
    static inline const std::string Wall = "Wall";
    static constexpr int WallNumber = 10;
    // Masks combine with a bitwise or: FloorMask | WallMask is 512 + 1024 = 1536 and selects both
    // layers.
    static constexpr int WallMask = 1 << 10;
    static inline const std::string Join = "Join";
    static constexpr int JoinNumber = 11;
    static constexpr int JoinMask = 1 << 11;
    static inline const std::string RoomBox = "RoomBox";
    static constexpr int RoomBoxNumber = 12;
    static constexpr int RoomBoxMask = 1 << 12;
    static inline const std::string Ghost = "Ghost";
    static constexpr int GhostNumber = 13;
    static constexpr int GhostMask = 1 << 13;
    static inline const std::string Ceil = "Ceil";
    static constexpr int CeilNumber = 14;
    static constexpr int CeilMask = 1 << 14;
    static inline const std::string Area = "Area";
    static constexpr int AreaNumber = 15;
    static constexpr int AreaMask = 1 << 15;
    static inline const std::string Module = "Module";
    static constexpr int ModuleNumber = 16;
    static constexpr int ModuleMask = 1 << 16;
    static inline const std::string ExteriorWall = "ExteriorWall";
    static constexpr int ExteriorWallNumber = 17;
    static constexpr int ExteriorWallMask = 1 << 17;
    static inline const std::string Roof = "Roof";
    static constexpr int RoofNumber = 18;
    static constexpr int RoofMask = 1 << 18;
    static inline const std::string Outside = "Outside";
    static constexpr int OutsideNumber = 19;
    static constexpr int OutsideMask = 1 << 19;

    // The numbers again; IgnoreRaycast is -1 here, unlike IgnoreRaycastNumber.
    enum class Type {
        Default = 0,
        TransparentFX = 1,
        // A negative shift count is undefined in C++, so a mask for this layer must come from
        // IgnoreRaycastMask and not from shifting by the enum value.
        IgnoreRaycast = -1,
        Water = 4,
        UI = 5,
        FX = 8,
        Floor = 9,
        Wall = 10,
        Join = 11,
        RoomBox = 12,
        Ghost = 13,
        Ceil = 14,
        Area = 15,
        Module = 16,
        ExteriorWall = 17,
        Roof = 18,
        Outside = 19,
    };
};

}  // namespace Corvane::Designer
