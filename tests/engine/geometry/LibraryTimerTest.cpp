/*
 * Checks that time spent in the geometry wrappers is charged to the right library. Each row runs
 * one wrapper with the timer off and then on, and compares that library's sum with the total. The
 * timer's switch and sums are static, so they are reset for each row and restored at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/geometry/LibraryTimer.h"
#include "engine/geometry/PolygonClipper.h"
#include "engine/geometry/PolygonTessellator.h"
#include "engine/geometry/StraightSkeleton.h"

using namespace engine;
using Library = LibraryTimer::Library;

namespace {
const Path2 kSquare{{0, 0}, {4, 0}, {4, 3}, {0, 3}};

struct TimerGuard {
    // Cleaning up in a destructor also covers an early exit from the test, so later tests do not
    // run with the timer on.
    ~TimerGuard() {
        LibraryTimer::enabled = false;
        LibraryTimer::Reset();
    }
};
}  // namespace

// Each wrapper adds its time to its own library, and only while the timer is on.
TEST(LibraryTimerTest, EachWrapperCountsForItsLibraryOnlyWhenOn) {
    TimerGuard guard;
    struct Row {
        std::string name;
        Library library;
        std::function<void()> run;
    };
    const std::vector<Row> rows{
        {"clip", Library::Clipper,
         [] {
             PolygonClipper::Difference({kSquare}, {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
         }},
        {"offset", Library::Clipper,
         [] {
             PolygonOffsetter offsetter(2.0, 0.25);
             offsetter.AddPath(kSquare, JoinType::Miter);
             offsetter.Offset(-0.1);
         }},
        {"tessellate", Library::Glu,
         [] {
             PolygonTessellator::Fill({kSquare}, {0, 0, 1});
         }},
        {"skeleton", Library::Cgal, [] { StraightSkeleton::Generate(kSquare); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LibraryTimer::Reset();
        LibraryTimer::enabled = false;
        for (int i = 0; i < 20; ++i) row.run();
        EXPECT_EQ(LibraryTimer::TotalSeconds(), 0.0) << "off by default: nothing is summed";
        LibraryTimer::enabled = true;
        // A single call could be too short for the clock to register, so the work is repeated.
        for (int i = 0; i < 20; ++i) row.run();
        LibraryTimer::enabled = false;
        EXPECT_GT(LibraryTimer::Seconds(row.library), 0.0);
        // After the reset, equality with the total proves that the other libraries' sums are still
        // zero.
        EXPECT_EQ(LibraryTimer::Seconds(row.library), LibraryTimer::TotalSeconds())
            << "no other library is charged";
    }
}
