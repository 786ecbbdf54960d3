#pragma once

#include <sstream>
#include <string>
#include <vector>

// Project texts for tests, written from items placed in world metres.
namespace plan_texts {

// The plan position of the world point (x, z) in the 50 m x 50 m reference rectangle.
inline std::string Point(float x, float z) {
    std::ostringstream s;
    s << "{\"x\": " << (x + 25) / 50 << ", \"y\": " << (z + 25) / 50 << ", \"z\": 0}";
    return s.str();
}

// An item of `type` through the given points (Point texts); no name key when `name` is empty.
inline std::string Item(const std::string& type, const std::vector<std::string>& points,
                        const std::string& name = "") {
    std::string s = "{\"type\": \"" + type + "\"";
    if (!name.empty()) s += ", \"name\": \"" + name + "\"";
    s += ", \"normalizedPositions\": [";
    for (size_t i = 0; i < points.size(); ++i) {
        if (i) s += ",";
        s += points[i];
    }
    return s + "]}";
}

// A room over the rectangle from (x0, z0) to (x1, z1).
inline std::string Rect(const std::string& name, float x0, float z0, float x1, float z1) {
    return Item("Room", {Point(x0, z0), Point(x1, z0), Point(x1, z1), Point(x0, z1)}, name);
}

// A floor without an id holding `spaces`, item texts separated by commas.
inline std::string Floor(const std::string& spaces) {
    return "{\"uniqueId\": \"\", \"spaces\": [" + spaces + "]}";
}

// Every building setting, the rest at what the app starts with.
inline std::string Settings(float wallsHeight, int roofType, float exterior = 0.1f,
                            float interior = 0.05f) {
    std::ostringstream s;
    s << "{\"wallsHeight\": " << wallsHeight
      << ", \"doorsHeight\": 2.1, \"interiorWallThickness\": " << interior
      << ", \"exteriorWallThickness\": " << exterior
      << ", \"windowsThickness\": 0.06, \"doorsThickness\": 0.06, \"roofThickness\": 0.2, "
         "\"roofOverhang\": 0.2, \"selectedTexture\": 0, \"roofType\": "
      << roofType << "}";
    return s.str();
}

// A project of these floors (Floor texts); no settings key when `settings` is empty.
inline std::string Plan(const std::vector<std::string>& floors, const std::string& settings = "") {
    std::string s = "{\"version\": \"v2\", \"floors\": [";
    for (size_t i = 0; i < floors.size(); ++i) {
        if (i) s += ", ";
        s += floors[i];
    }
    s += "]";
    if (!settings.empty()) s += ", \"settings\": " + settings;
    return s + "}";
}

}  // namespace plan_texts
