// Writes the sample homes of the catalogue as project files: vexlo_sample_plans OUTPUT_FOLDER.
// The homes are drawn in metres in SampleHomes; the committed files are this program's output.
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "data/FloorMapJson.h"
#include "engine/platform/AtomicFile.h"
#include "tools/sample-plans/SampleHomes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vexlo_sample_plans OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        for (const auto& home : Tovrin::Samples::SampleHomes()) {
            const auto path = folder / (home.name + ".json");
            const std::string text = Corvane::Designer::DataModel::SerializeFloorMap(home.plan);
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
    return 0;
}
