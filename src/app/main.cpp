#include <iostream>
#include <string>
#include <vector>

#include "app/BuildingTemplates.h"
#include "app/Cli.h"
#include "app/UiTemplates.h"

int main(int argc, char** argv) {
    Tovrin::RegisterUiTemplates();
    Tovrin::RegisterBuildingTemplates();
    std::vector<std::string> args(argv + 1, argv + argc);
    return Tovrin::RunCli(args, std::cout, std::cerr);
}
