#pragma once

#include <array>
#include <chrono>

namespace engine {

// Sums the time spent inside the geometry libraries (Clipper, GLU, CGAL) so that a benchmark can
// set it against the time of the code around them. Off by default; then a timed scope costs one
// test of a flag. Main thread only, like the rest of the build.
class LibraryTimer {
  public:
    enum class Library { Clipper = 0, Glu = 1, Cgal = 2 };
    static constexpr int LibraryCount = 3;

    static inline bool enabled = false;

    static double Seconds(Library library) { return seconds_[static_cast<int>(library)]; }
    static double TotalSeconds() { return seconds_[0] + seconds_[1] + seconds_[2]; }
    static void Reset() { seconds_ = {}; }

    // Adds the time from its construction to its end to `library`, when the timer is enabled.
    class Scope {
      public:
        explicit Scope(Library library) : library_(library), running_(enabled) {
            if (running_) start_ = Clock::now();
        }
        ~Scope() {
            if (running_)
                seconds_[static_cast<int>(library_)] +=
                    std::chrono::duration<double>(Clock::now() - start_).count();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        using Clock = std::chrono::steady_clock;
        Library library_;
        bool running_;
        Clock::time_point start_;
    };

  private:
    static inline std::array<double, LibraryCount> seconds_{};
};

}  // namespace engine
