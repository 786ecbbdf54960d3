#include <iostream>
#include <string>
#include <vector>

#include "app/BuildingTemplates.h"
#include "app/CatalogTemplates.h"
#include "app/Cli.h"
#include "app/DrawerTemplates.h"
#include "app/EditorTemplates.h"
#include "app/MenuTemplates.h"
#include "app/ModuleTemplates.h"
#include "app/SettingsTemplates.h"
#include "app/UiTemplates.h"
#include "engine/platform/CacheFolder.h"

int main(int argc, char** argv) {
    Tovrin::RegisterUiTemplates();
    Tovrin::RegisterBuildingTemplates();
    Tovrin::RegisterEditorTemplates();
    Tovrin::RegisterDrawerTemplates();
    Tovrin::RegisterMenuTemplates();
    Tovrin::RegisterSettingsTemplates();
    Tovrin::RegisterCatalogTemplates();
    Tovrin::RegisterModuleTemplates();
    // The program keeps what it can remake in the data folder; in-process tests do not.
    engine::CacheFolder::Enable(true);
    std::vector<std::string> args(argv + 1, argv + argc);
    return Tovrin::RunCli(args, std::cout, std::cerr);
}
