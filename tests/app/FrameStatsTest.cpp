/*
 * Feeds known frame times to FrameStats and checks the figures it derives and the JSON file it
 * writes. The first frame is handed over separately through SetFirstFrame and must stay out of the
 * count, the median, the p95 and the maximum.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/FrameStats.h"

namespace fs = std::filesystem;
using Tovrin::FrameStats;

TEST(FrameStatsTest, MedianP95AndMaxOfTheFramesAfterTheFirst) {
    struct Row {
        const char* name;
        std::vector<double> frames;
        double median, p95, max;
    };
    std::vector<double> twenty;
    // Added from slow to fast, so figures taken without sorting would come out wrong.
    for (int i = 20; i >= 1; --i) twenty.push_back(i);
    // An even count takes the mean of the middle two: 1, 2, 3, 4 gives 2.5. The p95 is one of the
    // frames, at rank 0.95 n rounded up: 19 of 20, and 3.8 becomes the 4th of 4.
    const Row rows[] = {
        {"none", {}, 0, 0, 0},
        {"one", {7.5}, 7.5, 7.5, 7.5},
        {"even count, unsorted", {4, 1, 3, 2}, 2.5, 4, 4},
        {"odd count, one slow", {9, 1, 5}, 5, 9, 9},
        {"twenty: p95 is the 19th", twenty, 10.5, 19, 20},
    };
    for (const Row& row : rows) {
        FrameStats s;
        s.SetFirstFrame(400);
        for (double ms : row.frames) s.AddFrame(ms);
        EXPECT_EQ(s.count(), static_cast<int>(row.frames.size())) << row.name;
        EXPECT_DOUBLE_EQ(s.medianMs(), row.median) << row.name;
        EXPECT_DOUBLE_EQ(s.p95Ms(), row.p95) << row.name;
        EXPECT_DOUBLE_EQ(s.maxMs(), row.max) << row.name;
        EXPECT_DOUBLE_EQ(s.firstFrameMs(), 400) << "the first frame is not among them";
    }
}

TEST(FrameStatsTest, WritesTheWholeJsonInPlaceOfAnOldFile) {
    const fs::path dir = fs::temp_directory_path() / ("vexlo-frames-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "frames.json";
    // Any rest of this longer text after the new JSON would make the parse below fail.
    std::ofstream(path) << "an older and much longer text than the new one will be, by far";

    FrameStats s;
    s.SetFirstFrame(812.25);
    for (double ms : {30.0, 40.0, 50.0}) s.AddFrame(ms);
    std::string error;
    ASSERT_TRUE(s.WriteFile(path.string(), error)) << error;
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str());
    // Numbers are compared by value, so 40 and 40.0 are equal whichever form was written.
    EXPECT_EQ(j, nlohmann::json::parse(R"({"firstFrameMs": 812.25, "count": 3, "medianMs": 40,
                                           "p95Ms": 50, "maxMs": 50})"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file left beside it";

    // A missing folder is reported as an error and not created.
    const fs::path nowhere = dir / "missing" / "frames.json";
    EXPECT_FALSE(s.WriteFile(nowhere.string(), error));
    EXPECT_NE(error.find("frame times"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "missing"));
    fs::remove_all(dir);
}
