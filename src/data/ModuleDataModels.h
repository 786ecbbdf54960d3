#pragma once

#include <functional>
#include <string>

#include "data/FloorMapRecords.h"

namespace Corvane::Designer::Data {

// The furniture catalogue of the interior scene. It is read with the plain reader (exact key
// spelling), where absent strings are empty rather than null.
struct ModuleDataModels {
    template <class T>
    using List = DataModel::List<T>;

    struct Module {
        std::string prefab;  // name of the module's template object
        int id = 0;
        std::string sku;
        std::string type;  // category folder
        float price = 0;
        std::string title;
        std::string description;

        Module() = default;
        Module(std::string prefab_, std::string title_)
            : prefab(std::move(prefab_)), title(std::move(title_)) {}

        bool operator==(const Module& other) const = default;
    };

    struct ModuleList {
        List<Module> modules;
    };

    struct LevelList {
        List<std::string> list;
    };

    struct SubmissionsItem {
        ModuleDataModels::Module Module;
        int quantity = 0;

        SubmissionsItem() = default;
        SubmissionsItem(const ModuleDataModels::Module& module, int quantity_)
            : Module(module), quantity(quantity_) {}
    };

    // The catalogue as last read.
    static inline ModuleList cachedModuleList;

    // Reads the "interior_modules" resource into cachedModuleList and hands it to the callback.
    // Without the resource, or when it does not parse (logged), nothing changes and the callback
    // is not called.
    static void GetAllModules(std::function<void(const ModuleList&)> callback);
};

}  // namespace Corvane::Designer::Data
