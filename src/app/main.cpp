#include <iostream>
#include <string>
#include <vector>

#include "app/AppTemplates.h"
#include "app/Cli.h"
#include "engine/platform/CacheFolder.h"

int main(int argc, char** argv) {
    Tovrin::RegisterAppTemplates();
    // The program keeps what it can remake in the data folder; in-process tests do not.
    engine::CacheFolder::Enable(true);
    std::vector<std::string> args(argv + 1, argv + argc);
    return Tovrin::RunCli(args, std::cout, std::cerr);
}
