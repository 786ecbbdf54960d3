#pragma once

namespace engine {

// Time since this process began, for start-up figures that must include the loading of the
// program and its libraries, which a clock started in main would miss.
class ProcessClock {
  public:
    ProcessClock() = delete;

    // Seconds since the process was started. On Linux the start is the kernel's record, known to
    // a clock tick (10 ms) and rounded down, so the figure errs on the long side; elsewhere it
    // is when the program set up its static data, a little after the start.
    static double SecondsSinceStart();
};

}  // namespace engine
