/*
 * Registers the templates of the app's scenes by calling each group's own registration in turn.
 */
#include "app/AppTemplates.h"

#include "app/BuildingTemplates.h"
#include "app/CatalogTemplates.h"
#include "app/DrawerTemplates.h"
#include "app/EditorTemplates.h"
#include "app/MenuTemplates.h"
#include "app/ModuleTemplates.h"
#include "app/SettingsTemplates.h"
#include "app/UiTemplates.h"

namespace Tovrin {

// Keeps no record of having run, so a second call goes through to every group again.
void RegisterAppTemplates() {
    RegisterUiTemplates();
    RegisterBuildingTemplates();
    RegisterEditorTemplates();
    RegisterDrawerTemplates();
    RegisterMenuTemplates();
    RegisterSettingsTemplates();
    RegisterCatalogTemplates();
    RegisterModuleTemplates();
}

}  // namespace Tovrin
