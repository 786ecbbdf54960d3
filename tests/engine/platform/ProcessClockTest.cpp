#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/ProcessClock.h"

using engine::ProcessClock;

TEST(ProcessClockTest, CountsFromTheProcessStartAtTheRateOfRealTime) {
    const double before = ProcessClock::SecondsSinceStart();
    // A test process is young: a figure counted from the wrong origin (boot, the epoch) is not.
    EXPECT_GT(before, 0.0);
    EXPECT_LT(before, 600.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const double after = ProcessClock::SecondsSinceStart();
    EXPECT_GE(after - before, 0.049);
    EXPECT_LT(after - before, 1.0) << "a busy machine may oversleep, but not this much";
}
