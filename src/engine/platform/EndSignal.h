#pragma once

namespace engine {

// The system's request to end the program (SIGTERM, SIGINT), caught so that the app can keep its
// work before it goes instead of dying at once. Only a flag is set in the handler; the main loop
// takes it between frames. Does nothing where there are no such signals (the browser).
class EndSignal {
  public:
    // From now on the two signals are caught; the handlers they had come back with Release.
    static void Catch();
    static void Release();
    // Whether a signal came since the last call.
    static bool Take();
};

}  // namespace engine
