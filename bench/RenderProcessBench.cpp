#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchPlans.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The vexlo program built beside this one.
fs::path VexloBinary() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "vexlo";
}

// Runs vexlo with `args` (no shell), its output thrown away, the driver's shader cache in
// `shaderCache`; the exit status.
int RunVexlo(const std::vector<std::string>& args, const fs::path& shaderCache) {
    const std::string program = VexloBinary().string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = {"MESA_SHADER_CACHE_DIR=" + shaderCache.string()};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("MESA_SHADER_CACHE_DIR=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole `vexlo render --size 1280` process on the three-storey house. range(0): 0 data
// folder and driver shader cache kept between runs (warm), 1 a fresh empty data folder every run
// (a first start), 2 an empty driver cache as well (a first start on a new machine).
void RenderProcess(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const fs::path dir =
        fs::temp_directory_path() / ("vexlo_bench_render_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string plan = (dir / "House.json").string();
    Tovrin::bench::WritePlanFile(Tovrin::bench::ThreeFloorHouse(), plan);
    const fs::path data = dir / "data", shaderCache = dir / "driver-cache";
    const std::vector<std::string> args = {
        "render", plan,   "-o",         (dir / "house.png").string(),
        "--size", "1280", "--data-dir", data.string()};
    if (mode < 2 && RunVexlo(args, shaderCache) != 0) state.SkipWithError("vexlo render failed");
    for (auto _ : state) {
        if (mode > 0) {
            state.PauseTiming();
            fs::remove_all(data);
            if (mode == 2) fs::remove_all(shaderCache);
            state.ResumeTiming();
        }
        if (RunVexlo(args, shaderCache) != 0) {
            state.SkipWithError("vexlo render failed");
            break;
        }
    }
    const char* labels[] = {"warm", "empty data folder", "empty data folder and driver cache"};
    state.SetLabel(std::string("150 rooms, 1280 px, ") + labels[std::clamp(mode, 0, 2)]);
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(RenderProcess)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
