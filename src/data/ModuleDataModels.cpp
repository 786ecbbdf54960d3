/*
 * Loads the interior catalogue from the built-in resources, reads it with a case-sensitive Reader
 * into a local list, and replaces the shared cache and calls back only once that has succeeded.
 */
#include "data/ModuleDataModels.h"

#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/FloorMapJson.h"
#include "data/RecordJson.h"
#include "engine/platform/Resources.h"

namespace Corvane::Designer::Data {

void ModuleDataModels::GetAllModules(std::function<void(const ModuleList&)> callback) {
    std::optional<std::string> text = engine::Resources::LoadText(RCSettings::MODULES_JSON);
    if (!text) return;
    // Local because ReadDocument can throw after some modules are already filled in;
    // cachedModuleList then keeps its earlier content.
    ModuleList list;
    try {
        if (std::optional<JsonNode> document = ParseJson(*text))
            RecordJson::Reader(/*ignoreCase=*/false).ReadDocument(*document, list);
    } catch (const DataModel::JsonReadError& e) {
        // A broken catalogue must not stop the app; the interior simply offers no new modules.
        RCLogger::LogError("Error reading " + RCSettings::MODULES_JSON + ": " + e.what(),
                           RCLogger::LogCategory::Interior);
        return;
    }
    cachedModuleList = list;
    if (callback) callback(cachedModuleList);
}

}  // namespace Corvane::Designer::Data
