// Writes the sample homes of the catalogue as project files:
//   vexlo_sample_plans FOLDER           writes FOLDER/<name>.json for every home
//   vexlo_sample_plans --check FOLDER   fails when a file there is not what would be written
// The homes are drawn in metres in SampleHomes; the committed files are this program's output,
// so a sample edited by hand is caught before the next run overwrites the edit.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "data/FloorMapJson.h"
#include "engine/platform/AtomicFile.h"
#include "tools/sample-plans/SampleHomes.h"

namespace {
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: vexlo_sample_plans [--check] FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[argc - 1];
    int differing = 0;
    try {
        for (const auto& home : Tovrin::Samples::SampleHomes()) {
            const auto path = folder / (home.name + ".json");
            const std::string text = Corvane::Designer::DataModel::SerializeFloorMap(home.plan);
            if (check) {
                if (ReadAll(path) == text) continue;
                std::cerr << "vexlo_sample_plans: '" << path.string()
                          << "' is not what the generator writes; run scripts/render-samples\n";
                ++differing;
                continue;
            }
            if (auto failure = engine::AtomicFile::Write(path.string(), text)) {
                std::cerr << "vexlo_sample_plans: cannot write '" << path.string()
                          << "': " << *failure << "\n";
                return 1;
            }
            std::cout << "wrote " << path.string() << "\n";
        }
    } catch (const std::runtime_error& e) {
        std::cerr << "vexlo_sample_plans: " << e.what() << "\n";
        return 1;
    }
    return differing == 0 ? 0 : 1;
}
