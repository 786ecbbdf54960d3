/*
 * Keeps the folder and resource names in one place, so that code which writes a file and code
 * which looks for it use the same string. Names that end in a slash can take a file name directly,
 * as in "Floor/" + "Oak"; the others need a separator first.
 */
#pragma once

#include <string>

#include "engine/math/Math.h"

namespace Corvane::Designer {

// Folder, resource and file names, and the thumbnail background.
struct RCSettings {
    static inline const std::string EXT_INTERIOR_FOLDER = "Interior";
    static inline const std::string EXT_FLOORMAP_FOLDER = "FloorMaps";
    static inline const std::string EXT_THUMBNAIL_FOLDER = "Thumbnails";
    // The model export both saves and shares with this name, so the share looks where the save
    // wrote.
    static inline const std::string EXT_EXPORT_FOLDER = "Exports";
    static inline const std::string EMBEDDED_FLOORMAP_FOLDER = "EmbeddedFloorMaps";
    static inline const std::string EMBEDDED_THUMBNAIL_FOLDER = "EmbeddedThumbnails";
    static inline const std::string MODULE_THUMBNAIL_FOLDER = "InteriorModuleThumbnails/";
    static inline const std::string FLOOR_MATERIALS_FOLDER = "Floor/";
    static inline const std::string WALL_MATERIALS_FOLDER = "Wall/";
    static inline const std::string EXTERIOR_WALL_MATERIALS_FOLDER = "ExteriorWall/";
    static inline const std::string ROOF_MATERIALS_FOLDER = "Roof/";
    static inline const std::string CEILING_MATERIALS_FOLDER = "Ceiling/";
    static inline const std::string OUTSIDE_MATERIALS_FOLDER = "Outside/";
    static inline const std::string MODULES_FOLDER = "InteriorModules/";
    // This name and the next carry no file extension, whatever their identifiers suggest.
    static inline const std::string MODULES_JSON = "interior_modules";
    static inline const std::string CATEGORIES_JSON = "interior_categories";
    static constexpr engine::Color THUMBNAIL_BACKGROUND{1, 1, 1, 1};
};

}  // namespace Corvane::Designer
