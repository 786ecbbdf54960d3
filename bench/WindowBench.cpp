#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BenchPlans.h"

// The window as a user meets it: the vexlo process under Xvfb, timed by its own --frame-stats.

namespace {

namespace fs = std::filesystem;

// A folder for the whole benchmark run, with the plan files and scripts in it; removed at exit.
class Workspace {
  public:
    static const fs::path& dir() {
        static Workspace w;
        return w.dir_;
    }

  private:
    Workspace() {
        dir_ = fs::temp_directory_path() / ("vexlo-window-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Tovrin::bench::WritePlanFile(Tovrin::bench::ThreeFloorHouse(),
                                     (dir_ / "house.json").string());
        Tovrin::bench::WritePlanFile(Tovrin::bench::FiftyRoomFloor(),
                                     (dir_ / "floor.json").string());
        std::ofstream(dir_ / "open.txt") << "quit\n";
        // A few seconds of the app's clock with nothing to do but draw.
        std::ofstream(dir_ / "steady.txt") << "wait 2\nquit\n";
        // The first room of the 50-room floor (x -16..-12, z -10.5..-7.5) is picked for editing
        // by a tap inside it, then its outer corner is dragged a metre out for 3 s and saved.
        std::ofstream(dir_ / "drag.txt") << "wait 1\n"
                                            "tap-world -14 -9\n"
                                            "wait 0.5\n"
                                            "timing begin\n"
                                            "drag-world -16 -10.5 -17 -11.5 3\n"
                                            "timing end drag.json\n"
                                            "key ctrl+s\n"
                                            "frames 2\n"
                                            "quit\n";
        // The walk through the house's shown floor at 1280 x 720: the stick (200 interface
        // units, 24 from the lower left corner, drawn at 0.95 of its size in this window) held
        // forward for 3 s.
        std::ofstream(dir_ / "walk.txt") << "wait 1\n"
                                            "click \"Walk\"\n"
                                            "wait 0.5\n"
                                            "timing begin\n"
                                            "hold 118 526 3\n"
                                            "timing end walk.json\n"
                                            "quit\n";
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
};

std::string Quoted(const fs::path& p) {
    std::string quoted(1, '\'');
    quoted.append(p.string()).push_back('\'');
    return quoted;
}

// Runs `vexlo COMMAND PLAN --replay SCRIPT` with its private storage in `data` and the GL
// driver's shader cache in `driverCache`, and returns the frame times it wrote (with `timingFile`,
// the one the script's timing wrote instead); an empty object when it failed, with the reason in
// `error`.
nlohmann::json RunWindow(const std::string& plan, const std::string& script, const fs::path& data,
                         const fs::path& driverCache, std::string& error,
                         const std::string& command = "view", const std::string& timingFile = "",
                         const std::string& extraArgs = "") {
    const fs::path& ws = Workspace::dir();
    const fs::path stats = ws / "frames.json", log = ws / "stderr.txt", shots = ws / "shots";
    fs::remove(stats);
    fs::remove_all(shots);
    const std::string cmd = "MESA_SHADER_CACHE_DIR=" + Quoted(driverCache) +
                            " xvfb-run -a -s '-screen 0 1280x800x24' " + Quoted(VEXLO_BINARY) +
                            " " + command + " " + Quoted(ws / plan) + " --replay " +
                            Quoted(ws / script) + " --screenshot-dir " + Quoted(shots) +
                            " --frame-stats " + Quoted(stats) + " --data-dir " + Quoted(data) +
                            " " + extraArgs + " >/dev/null 2>" + Quoted(log);
    const int status = std::system(cmd.c_str());
    std::stringstream text;
    text << std::ifstream(timingFile.empty() ? stats : shots / timingFile).rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && j.is_object()) return j;
    std::stringstream why;
    why << std::ifstream(log).rdbuf();
    error = "vexlo failed: " + why.str();
    return nlohmann::json::object();
}

std::string Read(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) * 0.5;
}

// The named fields of the runs' frame files as counters: the median over the runs.
void ReportCounters(benchmark::State& state, const std::vector<nlohmann::json>& runs,
                    std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        std::vector<double> values;
        for (const auto& run : runs)
            if (run.contains(key) && run[key].is_number()) values.push_back(run[key].get<double>());
        state.counters[key] = Median(values);
    }
}

// Process start to the first frame on screen. range(0): 0 warm (the data folder and the driver's
// shader cache kept from a run before); 1 first start with an empty data folder (the driver's
// cache warm); 2 first start on a new machine (both empty).
void WindowFirstFrame(benchmark::State& state) {
    if (!HaveXvfb()) return state.SkipWithError("xvfb-run is not installed");
    const int kind = static_cast<int>(state.range(0));
    const fs::path& ws = Workspace::dir();
    std::string error;
    RunWindow("house.json", "open.txt", ws / "warm-data", ws / "warm-gl", error);
    std::vector<nlohmann::json> runs;
    int run = 0;
    for (auto _ : state) {
        fs::path data = ws / "warm-data", gl = ws / "warm-gl";
        if (kind >= 1) data = ws / ("data-" + std::to_string(kind) + "-" + std::to_string(run));
        if (kind == 2) gl = ws / ("gl-" + std::to_string(run));
        ++run;
        nlohmann::json stats = RunWindow("house.json", "open.txt", data, gl, error);
        if (!stats.contains("firstFrameMs")) return state.SkipWithError(error.c_str());
        state.SetIterationTime(stats["firstFrameMs"].get<double>() / 1000.0);
        runs.push_back(stats);
    }
    ReportCounters(state, runs, {"firstFrameMs"});
    const char* kinds[] = {"warm", "first start: empty data folder",
                           "new machine: empty data folder and driver cache"};
    state.SetLabel(std::string("150 rooms, 3 floors, 1280x800, ") + kinds[kind]);
}

// The frames after the first, while the app only draws. range(0): 0 the 3-floor 150-room house,
// 1 a 50-room single floor. The time is the median frame; the counters also give p95 and max.
void WindowSteadyFrame(benchmark::State& state) {
    if (!HaveXvfb()) return state.SkipWithError("xvfb-run is not installed");
    const bool house = state.range(0) == 0;
    const std::string plan = house ? "house.json" : "floor.json";
    const fs::path& ws = Workspace::dir();
    std::string error;
    RunWindow(plan, "open.txt", ws / "warm-data", ws / "warm-gl", error);
    std::vector<nlohmann::json> runs;
    for (auto _ : state) {
        nlohmann::json stats =
            RunWindow(plan, "steady.txt", ws / "warm-data", ws / "warm-gl", error);
        if (!stats.contains("medianMs")) return state.SkipWithError(error.c_str());
        state.SetIterationTime(stats["medianMs"].get<double>() / 1000.0);
        runs.push_back(stats);
    }
    ReportCounters(state, runs, {"firstFrameMs", "count", "medianMs", "p95Ms", "maxMs"});
    state.SetLabel(std::string(house ? "150 rooms, 3 floors" : "50 rooms, 1 floor") +
                   ", 1280x800 window, interface drawn, default quality");
}

// The editor on the 50-room floor while a corner is dragged for 3 s: every frame rebuilds the
// room, the openings on it, the shell and the roof. The time is the median frame of the drag;
// the counters also give its p95 and max.
void EditorCornerDragFrame(benchmark::State& state) {
    if (!HaveXvfb()) return state.SkipWithError("xvfb-run is not installed");
    const fs::path& ws = Workspace::dir();
    std::string error;
    // The plan file is copied for each run: the editor could write it back.
    auto fresh = [&] {
        fs::copy_file(ws / "floor.json", ws / "edited.json", fs::copy_options::overwrite_existing);
    };
    fresh();
    RunWindow("edited.json", "open.txt", ws / "warm-data", ws / "warm-gl", error, "edit");
    std::vector<nlohmann::json> runs;
    for (auto _ : state) {
        fresh();
        nlohmann::json stats = RunWindow("edited.json", "drag.txt", ws / "warm-data",
                                         ws / "warm-gl", error, "edit", "drag.json");
        if (!stats.contains("medianMs")) return state.SkipWithError(error.c_str());
        // Frames of a drag that missed the corner would time an editor with nothing to do.
        if (Read(ws / "edited.json") == Read(ws / "floor.json"))
            return state.SkipWithError("the drag did not move the corner");
        state.SetIterationTime(stats["medianMs"].get<double>() / 1000.0);
        runs.push_back(stats);
    }
    ReportCounters(state, runs, {"count", "medianMs", "p95Ms", "maxMs"});
    state.SetLabel("50 rooms, 1 floor, 1280x800 editor, a corner dragged for 3 s");
}

// A frame of the walk through the 150-room house: the editor shows its first floor (50 rooms,
// every wall a collider while walking) and the walker goes ahead with the stick for 3 s. The
// time is the median frame of the walk; the counters also give its p95 and max.
void WalkThroughFrame(benchmark::State& state) {
    if (!HaveXvfb()) return state.SkipWithError("xvfb-run is not installed");
    const fs::path& ws = Workspace::dir();
    std::string error;
    auto fresh = [&] {
        fs::copy_file(ws / "house.json", ws / "walked.json", fs::copy_options::overwrite_existing);
    };
    fresh();
    RunWindow("walked.json", "open.txt", ws / "warm-data", ws / "warm-gl", error, "edit");
    std::vector<nlohmann::json> runs;
    for (auto _ : state) {
        fresh();
        nlohmann::json stats =
            RunWindow("walked.json", "walk.txt", ws / "warm-data", ws / "warm-gl", error, "edit",
                      "walk.json", "--window-size 1280x720");
        if (!stats.contains("medianMs")) return state.SkipWithError(error.c_str());
        state.SetIterationTime(stats["medianMs"].get<double>() / 1000.0);
        runs.push_back(stats);
    }
    ReportCounters(state, runs, {"count", "medianMs", "p95Ms", "maxMs"});
    state.SetLabel("150-room house, its 50-room floor walked for 3 s, 1280x720 editor");
}

}  // namespace

BENCHMARK(WindowFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WindowSteadyFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EditorCornerDragFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkThroughFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
