/*
 * Pairs each tag's text with an enum entry of the same identifier. Several texts, such as "Floor",
 * "Wall" and "Roof", are also layer names in Layers, but a tag and a layer are separate
 * properties, and setting one does not set the other.
 */
#pragma once

#include <string>

namespace Corvane::Designer {

// Object tags the scenes and generators use.
struct Tags {
    static inline const std::string Ceil = "Ceil";
    static inline const std::string EditorOnly = "EditorOnly";
    static inline const std::string Finish = "Finish";
    static inline const std::string Floor = "Floor";
    static inline const std::string GameController = "GameController";
    static inline const std::string MainCamera = "MainCamera";
    static inline const std::string Module = "Module";
    static inline const std::string Player = "Player";
    static inline const std::string Respawn = "Respawn";
    static inline const std::string Room = "Room";
    static inline const std::string Untagged = "Untagged";
    static inline const std::string Wall = "Wall";
    static inline const std::string ExteriorWall = "ExteriorWall";
    static inline const std::string Roof = "Roof";
    static inline const std::string Outside = "Outside";

    // The values are neither consecutive nor ascending (Finish is 190 after EditorOnly at 362), so
    // they cannot index an array or be looped over.
    enum class Type {
        Ceil = 104,
        EditorOnly = 362,
        Finish = 190,
        Floor = 166,
        GameController = 483,
        MainCamera = 303,
        Module = 195,
        Player = 202,
        Respawn = 246,
        Room = 136,
        Untagged = 254,
        Wall = 123,
        ExteriorWall = 1234,
        Roof = 12345,
        Outside = 12346,
    };
};

}  // namespace Corvane::Designer
