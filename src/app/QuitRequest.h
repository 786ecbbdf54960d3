#pragma once

namespace Tovrin {

// What closing the app does. With unsaved work in the editor the user is asked the save question
// first; with nothing to save the app quits at once. When nobody can answer (the system ends the
// app) or the user closes again while the question is shown, the work goes into the editor's
// recovery file instead, which the next opening of the plan offers back: the project file is not
// overwritten with changes its owner never chose to keep.
class QuitRequest {
  public:
    // The window's close request (`byUser`) or the system's end signal.
    static void OnCloseRequested(bool byUser);
    // Quits. `keepUnsaved`: the user was not asked, so unsaved changes go into the recovery file
    // first; otherwise the user answered, and a recovery file left from before goes.
    static void Quit(bool keepUnsaved);
    // For a host that goes without asking the app (a page being left): writes unsaved changes to
    // the recovery file and says whether the user has unsaved work to be asked about.
    static bool KeepUnsaved();
};

}  // namespace Tovrin
