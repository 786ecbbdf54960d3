#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Corvane::Events {

// The editor's event bus: static multicast events through which components talk without
// holding each other. Raising an event nobody listens to does nothing; handlers run at once, in
// the order they subscribed.
struct GameEditorEvents {
    enum class Action {
        Help = 0,
        ToggleExteriorWalls = 1,
        ToggleGizmos = 2,
        Exit = 3,
        NewProject = 4,
        ToggleRoof = 5,
        NewFloor = 6,
        ShowExteriorWalls = 7,
        ShowGizmos = 8,
        ShowRoof = 9,
        ExportFBX = 10,
    };
    enum class FileType {
        FloorMapFile = 0,
        InteriorFile = 1,
        BuildingRead = 2,
        ScreenshotFile = 3
    };
    enum class MenuType { FloorMapMenu = 0, InteriorMenu = 1, FloorsMenu = 2 };
    enum class FloorAction { Select = 0, Add = 1, Remove = 2, Duplicate = 3, PreviewBuilding = 4 };

    // Event types, also used by components for events of their own. A missing floor id or name
    // is the empty string.
    using OnGameEditorEventHandler = engine::Event<>;
    using OnClearEventHandler =
        engine::Event<bool /*clearFloorsUI*/, bool /*clearFloorMapUI*/, bool /*clearScene*/>;
    using OnGameEditorMenuTypeEventHandler = engine::Event<FileType>;
    using OnGameEditorEventBoolHandler = engine::Event<bool>;
    using OnGameEditorEventStringHandler = engine::Event<const std::string&>;
    using OnLoadEventStringHandler = engine::Event<const std::string&, FileType>;
    using OnLoadEventMenuHandler = engine::Event<const std::string&, MenuType>;
    using OnLoadEventActionHandler = engine::Event<Action, bool>;
    using OnFloorActionHandler = engine::Event<FloorAction, const std::string&>;

    static inline OnGameEditorMenuTypeEventHandler OnFileLoaded;
    static inline OnLoadEventStringHandler OnFileSaved;
    static inline OnLoadEventMenuHandler OnScreenShotSaved;
    static inline OnClearEventHandler OnRequestClearAll;
    static inline OnGameEditorEventHandler OnRequestRebuildAllOpenings;
    static inline OnGameEditorEventHandler OnRequestRebuildAllRooms;
    static inline OnGameEditorEventHandler OnRequestRebuildBuilding;
    static inline OnGameEditorEventHandler OnRequestRepositionOpenings;
    static inline OnLoadEventStringHandler OnFileChanged;
    static inline OnGameEditorEventBoolHandler OnDragEvent;
    static inline OnLoadEventActionHandler OnRequestButtonAction;
    static inline OnFloorActionHandler OnRequestFloorAction;
    // true just before the thumbnail camera renders, false just after.
    static inline OnGameEditorEventBoolHandler OnRenderForScreenshot;

    // Drops every subscription (between tests).
    static void ClearAll();
};

}  // namespace Corvane::Events
