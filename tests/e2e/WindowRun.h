#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Resources.h"
#include "engine/render/Texture2D.h"

namespace e2e {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the vexlo program in a folder of the test's own, under a virtual display when asked.
class WindowRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vexlo-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A virtual display of the given screen size. Each test process starts its search for a free
    // display number at its own place, because parallel `xvfb-run -a` runs from the same number
    // race for it and one of them fails to start. The X cookie lives in the test's folder: the
    // temporary folder xvfb-run makes otherwise now and then fails to go away, and its status 5
    // hides the app's.
    std::string Xvfb(const char* screen) const {
        return "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 4000) + " -f '" +
               (dir / "Xauthority").string() + "' -s '-screen 0 " + screen + "'";
    }

    static bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

    fs::path Write(const std::string& name, const std::string& text) const {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs vexlo with `args` after `prefix` (a launcher or environment), its output captured.
    Outcome Vexlo(const std::string& prefix, const std::string& args) const {
        fs::path outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
        std::string cmd = prefix + " '" + VEXLO_BINARY + "' " + args + " >'" + outFile.string() +
                          "' 2>'" + errFile.string() + "'";
        int status = std::system(cmd.c_str());
        Outcome r;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(outFile);
        r.err = Read(errFile);
        return r;
    }
    // The shipped sample plan's file, which the viewer tests look at.
    static std::string SamplePlan() {
        return engine::Resources::FindFile("EmbeddedFloorMaps/Family House").value_or("");
    }
    // The viewer on the shipped sample, driven by `script`.
    Outcome Replay(const fs::path& script) const {
        return Vexlo(Xvfb("1280x800x24"), "view '" + SamplePlan() + "' --replay '" +
                                              script.string() + "' --screenshot-dir '" +
                                              (dir / "tmp").string() + "' --data-dir '" +
                                              (dir / "tmp2").string() + "'");
    }

    static engine::Texture2D Load(const fs::path& png) {
        std::ifstream in(png, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::Texture2D t;
        EXPECT_TRUE(t.LoadImage(bytes)) << png;
        return t;
    }

    fs::path dir;
};

}  // namespace e2e
