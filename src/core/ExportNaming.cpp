/*
 * Renames object trees in the constructor and puts the names back in the destructor. The
 * constructor makes three passes below the root, over space drawers, opening drawers and floor
 * controllers; each pass works out a label and hands it to NameTree. NameTree records the old name
 * in old_ before it writes the new one, so old_ is an undo log in order of change. A null root
 * leaves the log empty, and the destructor then has nothing to do.
 */
#include "core/ExportNaming.h"

#include <algorithm>

#include "building/FloorController.h"
#include "building/SpaceController.h"
#include "editor/OpeningController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/menus/UIBaseItem.h"

namespace Corvane::Designer {

namespace {

// An empty string counts as missing: an item with the name "" and the type "Door" gives "Door".
std::string ItemLabel(const DataModel::FloorMapItem& item, const std::string& fallback) {
    if (item.name && !item.name->empty()) return *item.name;
    if (item.type && !item.type->empty()) return *item.type;
    return fallback;
}

// The name of a drawer's item: its menu entry's, else the item it was built from.
std::string DrawerLabel(const IObjectDrawer& drawer, const DataModel::FloorMapItem& seq) {
    // A menu entry decides alone: when it has no name its type is used and seq is not looked at.
    // The result may be empty, and the callers then leave the drawer's objects as they are.
    if (const UIBaseItem* entry = drawer.UI()) {
        const std::string name = entry->Name().value_or("");
        if (!name.empty()) return name;
        DataModel::FloorMapItem typed;
        typed.type = DataModel::FloorMapItemTypeName(entry->sequencingItemType);
        return ItemLabel(typed, "");
    }
    return ItemLabel(seq, "");
}

}  // namespace

ExportNaming::ExportNaming(engine::GameObject* root) {
    if (!root) return;
    for (SpaceController* s : root->GetComponentsInChildren<SpaceController>(true)) {
        const std::string name = DrawerLabel(*s, s->seq);
        if (!name.empty()) NameTree(s->gameObject(), name);
    }
    for (OpeningController* o : root->GetComponentsInChildren<OpeningController>(true)) {
        const std::string name = DrawerLabel(*o, o->seq);
        if (name.empty()) continue;
        // The opening's own object keeps its name; its direct children start the renamed trees.
        // Two children of "Door" become "Door 1" and "Door 2", a single one is plain "Door".
        engine::Transform* t = o->transform();
        for (int i = 0; i < t->childCount(); ++i)
            NameTree(t->GetChild(i)->gameObject(),
                     t->childCount() > 1 ? name + " " + std::to_string(i + 1) : name);
    }
    for (FloorController* fc : root->GetComponentsInChildren<FloorController>(true)) {
        const auto& level = fc->LevelData();
        // built[i] was made from items[indices[i]]: with indices {0, 2} the second space is named
        // after items[2]. Empty slots and indices beyond the items are passed over. An item
        // without name or type leaves the object its own name, which its children still get as a
        // prefix.
        auto spaces = [&](const auto& built, const std::vector<size_t>& indices,
                          const std::vector<DataModel::FloorMapItem>& items) {
            for (size_t i = 0; i < built.size() && i < indices.size(); ++i)
                if (built[i] && indices[i] < items.size())
                    NameTree(built[i]->gameObject(),
                             ItemLabel(items[indices[i]], built[i]->gameObject()->name));
        };
        spaces(fc->allRoomSpaces, fc->roomItemIndices, level.GetRoomSpaces());
        spaces(fc->allOutsideSpaces, fc->outsideItemIndices, level.GetOutsideSpaces());
        // Furniture: a module is named after its template, which its copy carries with "(Clone)".
        if (engine::Transform* modules = fc->modulesContainer.get())
            for (int i = 0; i < modules->childCount(); ++i) {
                engine::GameObject* module = modules->GetChild(i)->gameObject();
                // "Sofa(Clone)" has 11 characters and is cut by 7 to "Sofa". The strict size
                // comparison keeps a name that is nothing but the suffix from becoming empty.
                std::string name = module->name;
                const std::string clone = "(Clone)";
                if (name.size() > clone.size() &&
                    name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
                    name.resize(name.size() - clone.size());
                NameTree(module, name);
            }
        // One built opening per position of an item that has a direction for it.
        size_t next = 0;
        for (const auto& item : level.GetAllOpeningSpaces()) {
            if (!FloorController::ItemIsFinite(item) || !item.normalizedPositions) continue;
            const size_t positions = item.normalizedPositions->size();
            const size_t directions = item.directions ? item.directions->size() : 0;
            // allOpenings is one flat list over all items, so next runs on from item to item. An
            // item with two positions and one direction takes up one slot, and the items skipped
            // above take none.
            for (size_t i = 0; i < std::min(positions, directions) && next < fc->allOpenings.size();
                 ++i, ++next) {
                const auto& ref = fc->allOpenings[next];
                // The loop header still steps next here, so an empty slot does not shift the later
                // openings onto the wrong items.
                if (!ref) continue;
                std::string name = ItemLabel(item, ref->gameObject()->name);
                if (positions > 1) name += " " + std::to_string(i + 1);
                NameTree(ref->gameObject(), name);
            }
        }
    }
}

ExportNaming::~ExportNaming() {
    // Last renamed first, so that an object renamed twice gets its first name back.
    for (auto it = old_.rbegin(); it != old_.rend(); ++it)
        if (it->first) it->first->name = it->second;
}

// Works from the top down and reads each child's old name before the child is renamed, so prefixes
// add up by level: "Walls" under "Kitchen" becomes "Kitchen Walls", and "North" below that
// "Kitchen Walls North".
void ExportNaming::NameTree(engine::GameObject* go, const std::string& name) {
    old_.emplace_back(go, go->name);
    go->name = name;
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        NameTree(child, name + " " + child->name);
    }
}

}  // namespace Corvane::Designer
