#pragma once

#include <unordered_map>

#include "engine/math/Math.h"

namespace engine::ui {

class Graphic;
class InputField;

// What a graphic is to the controls around it, for the drawer's looks. Headless: it reads only
// the toolkit's components.
struct WidgetRole {
    Color tint = Color::white();
    bool control = false;                 // the background of a control
    bool pill = false;                    // a slider's track or fill
    bool handle = false;                  // a slider's handle
    bool check = false;                   // a toggle's check mark
    const InputField* caretOf = nullptr;  // the label of a field being edited
    bool fieldText = false;               // the label of a field: one line, never broken
};

// The roles of the graphics that the selectables of the loaded scenes name; graphics missing
// from the map play none.
std::unordered_map<const Graphic*, WidgetRole> CollectWidgetRoles();

}  // namespace engine::ui
