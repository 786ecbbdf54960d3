/*
 * Read, Write and Equal each choose a branch at compile time from the static type: scalars,
 * vectors and lists have their own handling, and other types must be records, whose table
 * ForEachField walks. They call themselves for members and elements, so one call on the outermost
 * record covers the whole document. Reader also keeps a path of keys and indexes in step with that
 * recursion, which serves only to name the place in an error. A new record type needs a Fields
 * specialization, declared before the first use of these templates with it.
 */
#pragma once

// Field tables of the file records, and the reading, writing and comparison built on them. One
// table per record keeps the key names and their order in a single place for all three.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/FloorMapJson.h"
#include "data/FloorMapRecords.h"
#include "data/InteriorRecords.h"
#include "data/JsonTextReader.h"
#include "data/JsonTextWriter.h"
#include "data/ModuleDataModels.h"

namespace Corvane::Designer::RecordJson {

// One table row: a JSON key and the member it belongs to. The pointer is stored as given, so the
// name has to be a string literal or live equally long.
template <class T, class M>
struct FieldRef {
    const char* name;
    M T::*member;
};

// Deduces the record and member types from the member pointer, so that rows of different types can
// sit in one tuple without spelling them out.
template <class T, class M>
constexpr FieldRef<T, M> Field(const char* name, M T::*member) {
    return {name, member};
}

// Every record has one, with `static constexpr auto list`: its fields in file order.
template <class T>
struct Fields;

// The primary Fields template has no definition, so a type without a table simply fails this test.
// Read and Write turn that into a readable static_assert message.
template <class T>
concept Record = requires {
    Fields<T>::list;
};

namespace DM = DataModel;
using Modules = Data::ModuleDataModels;

// The quoted keys are the file format: a C++ member can be renamed freely as long as its string
// stays. A member missing from its table is neither read, written nor compared.
template <>
struct Fields<DM::FloorMapItem> {
    using T = DM::FloorMapItem;
    static constexpr auto list = std::make_tuple(
        Field("type", &T::type), Field("name", &T::name), Field("width", &T::width),
        Field("height", &T::height), Field("ypos", &T::ypos), Field("hasWindow", &T::hasWindow),
        Field("isOpen", &T::isOpen), Field("windowFrameSize", &T::windowFrameSize),
        Field("windowSizeH", &T::windowSizeH), Field("windowSizeV", &T::windowSizeV),
        Field("windowSubDivH", &T::windowSubDivH), Field("windowSubDivV", &T::windowSubDivV),
        Field("normalizedPositions", &T::normalizedPositions), Field("directions", &T::directions));
};

template <>
struct Fields<DM::FloorMapLevel> {
    using T = DM::FloorMapLevel;
    static constexpr auto list =
        std::make_tuple(Field("uniqueId", &T::uniqueId), Field("spaces", &T::spaces));
};

// Not to be confused with BuildingSetting further down: this one holds the dimensions and roof
// choice of a floor map, the other the exterior materials of an interior project.
template <>
struct Fields<DM::BuildingSettings> {
    using T = DM::BuildingSettings;
    static constexpr auto list = std::make_tuple(
        Field("wallsHeight", &T::wallsHeight), Field("doorsHeight", &T::doorsHeight),
        Field("interiorWallThickness", &T::interiorWallThickness),
        Field("exteriorWallThickness", &T::exteriorWallThickness),
        Field("windowsThickness", &T::windowsThickness),
        Field("doorsThickness", &T::doorsThickness), Field("roofThickness", &T::roofThickness),
        Field("roofOverhang", &T::roofOverhang), Field("selectedTexture", &T::selectedTexture),
        Field("roofType", &T::roofType));
};

template <>
struct Fields<DM::FloorMapV2> {
    using T = DM::FloorMapV2;
    static constexpr auto list =
        std::make_tuple(Field("version", &T::version), Field("floors", &T::floors),
                        Field("settings", &T::settings));
};

// The V1 layout has "spaces" directly at the top and no "version" key; V2 has "version" and
// "floors" in their place.
template <>
struct Fields<DM::FloorMapV1> {
    using T = DM::FloorMapV1;
    static constexpr auto list =
        std::make_tuple(Field("spaces", &T::spaces), Field("settings", &T::settings));
};

// An engine type, but read and written like any record because it has a table. Vector3 has none
// and goes through its own branches instead.
template <>
struct Fields<engine::Color> {
    using T = engine::Color;
    static constexpr auto list =
        std::make_tuple(Field("r", &T::r), Field("g", &T::g), Field("b", &T::b), Field("a", &T::a));
};

template <>
struct Fields<DM::TextureSetting> {
    using T = DM::TextureSetting;
    static constexpr auto list =
        std::make_tuple(Field("materialName", &T::materialName), Field("tiling", &T::tiling));
};

template <>
struct Fields<DM::SceneObject> {
    using T = DM::SceneObject;
    static constexpr auto list = std::make_tuple(
        Field("prefabName", &T::prefabName), Field("materialVariantName", &T::materialVariantName),
        Field("colorVariant", &T::colorVariant), Field("position", &T::position),
        Field("rotation", &T::rotation), Field("scale", &T::scale));
};

template <>
struct Fields<DM::RoomSetting> {
    using T = DM::RoomSetting;
    static constexpr auto list =
        std::make_tuple(Field("floorMapItemId", &T::floorMapItemId), Field("wall", &T::wall),
                        Field("floor", &T::floor), Field("ceiling", &T::ceiling),
                        Field("separateWallTextureSettings", &T::separateWallTextureSettings),
                        Field("floorTextureSetting", &T::floorTextureSetting),
                        Field("ceilingTextureSetting", &T::ceilingTextureSetting));
};

template <>
struct Fields<DM::BuildingSetting> {
    using T = DM::BuildingSetting;
    static constexpr auto list = std::make_tuple(
        Field("exteriorWallMat", &T::exteriorWallMat), Field("roofMat", &T::roofMat),
        Field("roofTextureSetting", &T::roofTextureSetting),
        Field("exteriorWallTextureSetting", &T::exteriorWallTextureSetting));
};

// Carries per floor what InteriorProjectV1 keeps at the top level: "sceneObjects" and
// "roomSettings".
template <>
struct Fields<DM::InteriorLevel> {
    using T = DM::InteriorLevel;
    static constexpr auto list = std::make_tuple(Field("floorUniqueId", &T::floorUniqueId),
                                                 Field("sceneObjects", &T::sceneObjects),
                                                 Field("roomSettings", &T::roomSettings));
};

template <>
struct Fields<DM::InteriorProjectV2> {
    using T = DM::InteriorProjectV2;
    static constexpr auto list =
        std::make_tuple(Field("version", &T::version), Field("title", &T::title),
                        Field("floorMapFile", &T::floorMapFile), Field("floors", &T::floors),
                        Field("settings", &T::settings));
};

// Besides lacking "version" and "floors", this layout names its settings key "buildingSetting",
// where V2 uses "settings". Keys are matched by their whole spelling, so neither layout's key
// fills the other's field.
template <>
struct Fields<DM::InteriorProjectV1> {
    using T = DM::InteriorProjectV1;
    static constexpr auto list = std::make_tuple(
        Field("title", &T::title), Field("floorMapFile", &T::floorMapFile),
        Field("sceneObjects", &T::sceneObjects), Field("roomSettings", &T::roomSettings),
        Field("buildingSetting", &T::buildingSetting));
};

template <>
struct Fields<DM::InteriorCategory> {
    using T = DM::InteriorCategory;
    static constexpr auto list =
        std::make_tuple(Field("folder", &T::folder), Field("name", &T::name));
};

template <>
struct Fields<DM::InteriorCategories> {
    using T = DM::InteriorCategories;
    static constexpr auto list = std::make_tuple(Field("folders", &T::folders));
};

// The strings here are plain, not optional: a missing or null key leaves the default, an empty
// string, and a missing "id" or "price" stays 0.
template <>
struct Fields<Modules::Module> {
    using T = Modules::Module;
    static constexpr auto list =
        std::make_tuple(Field("prefab", &T::prefab), Field("id", &T::id), Field("sku", &T::sku),
                        Field("type", &T::type), Field("price", &T::price),
                        Field("title", &T::title), Field("description", &T::description));
};

template <>
struct Fields<Modules::ModuleList> {
    using T = Modules::ModuleList;
    static constexpr auto list = std::make_tuple(Field("modules", &T::modules));
};

template <>
struct Fields<Modules::LevelList> {
    using T = Modules::LevelList;
    static constexpr auto list = std::make_tuple(Field("list", &T::list));
};

// The key "Module" has a capital M, like the member. A Reader that does not ignore case skips
// "module" as unknown.
template <>
struct Fields<Modules::SubmissionsItem> {
    using T = Modules::SubmissionsItem;
    static constexpr auto list =
        std::make_tuple(Field("Module", &T::Module), Field("quantity", &T::quantity));
};

// Tells the list type of the records from everything else and gives its element type, which Read
// needs to create a new list.
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<DM::List<T>> : std::true_type {
    using Element = T;
};

// Calls fn(field) for every field of T, in order.
template <Record T, class Fn>
void ForEachField(Fn&& fn) {
    // A fold over the comma operator calls fn strictly from left to right. Writing relies on that
    // for the key order, and Read for counting its way to a field.
    std::apply([&](const auto&... field) { (fn(field), ...); }, Fields<T>::list);
}

// ---- Reading ----

// Reads values into records. Keys match exactly first, then (when ignoreCase) regardless of
// ASCII case; unknown keys are skipped, null leaves the field as it is except for nullable
// strings and lists. A value of the wrong kind throws JsonReadError naming its path.
class Reader {
  public:
    explicit Reader(bool ignoreCase) : ignoreCase_(ignoreCase) {}

    // Entry point for a whole document. A null root is accepted and leaves out as it is. The kind
    // is checked here because the path is still empty at this level, so Fail would have no key to
    // name.
    template <class T>
    void ReadDocument(const JsonNode& node, T& out) {
        if (node.kind != JsonNode::Kind::Object && node.kind != JsonNode::Kind::Null)
            throw DM::JsonReadError(std::string("Cannot read the document: expected an object but "
                                                "found ") +
                                    node.Description() + ".");
        Read(node, out);
    }

    // Changes only what the node mentions, so defaults already in out survive missing keys. If
    // this throws, out keeps the fields read so far and path_ still holds the place of the
    // failure, since Leave is not reached; take a new Reader for the next document.
    template <class T>
    void Read(const JsonNode& node, T& out) {
        using K = JsonNode::Kind;
        if constexpr (std::is_same_v<T, float>) {
            if (node.kind == K::Null) return;
            // Booleans are sorted out before ParseFloat, which sees only the text and not the kind
            // of the node.
            if (node.kind == K::Bool || !ParseFloat(node.text, out)) Fail("a number", node);
        } else if constexpr (std::is_same_v<T, int>) {
            if (node.kind == K::Null) return;
            if (node.kind == K::Bool || !ParseInt(node, out)) Fail("a 32-bit integer", node);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (node.kind == K::Null) return;
            if (!ParseBool(node, out)) Fail("a boolean", node);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            // Null and "" stay apart in an optional string, and Write puts out null again for the
            // empty optional.
            if (node.kind == K::Null)
                out.reset();
            else
                out = ScalarText(node);
        } else if constexpr (std::is_same_v<T, std::string>) {
            // A plain string cannot hold null, so the present value is kept.
            if (node.kind != K::Null) out = ScalarText(node);
        } else if constexpr (std::is_same_v<T, engine::Vector3>) {
            // Only the components; the derived keys written beside them are skipped.
            if (node.kind == K::Null) return;
            if (node.kind != K::Object) Fail("an object", node);
            // The position in this array is used as the subscript into the vector, so the order
            // must stay x, y, z.
            static constexpr std::array<std::string_view, 3> names{"x", "y", "z"};
            for (const auto& [key, value] : node.members) {
                int index = Match(names, key);
                if (index < 0) continue;
                Enter(key);
                Read(value, out[index]);
                Leave();
            }
        } else if constexpr (IsList<T>::value) {
            if (node.kind == K::Null) {
                out.reset();
                return;
            }
            if (node.kind != K::Array) Fail("an array", node);
            // A fresh list replaces whatever the field held; elements are not appended to earlier
            // or default ones.
            out = DM::MakeList<typename IsList<T>::Element>();
            out->reserve(node.items.size());
            for (size_t i = 0; i < node.items.size(); ++i) {
                EnterIndex(i);
                // Each element starts as a default value and is filled in place. A null item
                // therefore still takes up a slot, which keeps later elements at their index:
                // [null, 5] read as ints gives 0 and 5.
                Read(node.items[i], out->emplace_back());
                Leave();
            }
        } else {
            static_assert(Record<T>, "no field table for this type");
            if (node.kind == K::Null) return;
            if (node.kind != K::Object) Fail("an object", node);
            // Built at compile time from the table, so a position in names is also the position of
            // the field in the tuple.
            static constexpr auto names = std::apply(
                [](const auto&... f) {
                    return std::array<std::string_view, sizeof...(f)>{f.name...};
                },
                Fields<T>::list);
            // Driven by the keys of the node, not by the table, so the order in the file does not
            // matter. If a key occurs twice among the members, the later one is applied on top of
            // the earlier.
            for (const auto& [key, value] : node.members) {
                int index = Match(names, key);
                if (index < 0) continue;
                Enter(key);
                // Fields have different types, so the tuple cannot be indexed with a run-time
                // number; the walk counts up to the match instead. For "height" in FloorMapItem
                // index is 3, and only the fourth call reads the value.
                int i = 0;
                // Init-capture: not every compiler lets a lambda see structured bindings.
                ForEachField<T>([&, &value = value](const auto& field) {
                    if (i++ == index) Read(value, out.*(field.member));
                });
                Leave();
            }
        }
    }

  private:
    template <size_t N>
    int Match(const std::array<std::string_view, N>& names, std::string_view key) const {
        // The full exact pass comes first, so a correctly spelled key is never taken by an earlier
        // field that differs only in case.
        for (size_t i = 0; i < N; ++i)
            if (names[i] == key) return static_cast<int>(i);
        // "Width" finds "width" here only for a Reader made with ignoreCase; otherwise it counts
        // as unknown and gives -1.
        if (ignoreCase_)
            for (size_t i = 0; i < N; ++i)
                if (EqualsIgnoreCase(names[i], key)) return static_cast<int>(i);
        return -1;
    }

    // Keys point into the parsed text, which outlives the reading; joined only for a message.
    struct Segment {
        std::string_view key;
        size_t index;
        // Says which of the other two holds the step: key for an object member, index for an array
        // element.
        bool isIndex;
    };
    // Every Enter or EnterIndex needs its Leave after the nested Read, or later errors would name
    // a wrong path.
    void Enter(std::string_view key) { path_.push_back({key, 0, false}); }
    void EnterIndex(size_t index) { path_.push_back({{}, index, true}); }
    void Leave() { path_.pop_back(); }

    // Being noreturn, it lets callers carry on after a failed check as if the value were good, and
    // lets ScalarText end a case without a return.
    [[noreturn]] void Fail(const char* expected, const JsonNode& found) const;
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool ParseFloat(const std::string& text, float& out);
    static bool ParseInt(const JsonNode& node, int& out);
    static bool ParseBool(const JsonNode& node, bool& out);
    std::string ScalarText(const JsonNode& node) const;

    bool ignoreCase_;
    std::vector<Segment> path_;
};

// ---- Writing ----

void WriteVector(JsonTextWriter& w, const engine::Vector3& v,
                 std::vector<engine::Vector3>& enclosing);

// Writes records as objects in field order. Vectors carry their derived values as well, with the
// "normalized" vector left out where it would repeat the vector itself or one enclosing it.
template <class T>
void Write(JsonTextWriter& w, const T& value) {
    // The branches mirror those of Read; a type given special treatment in one needs it in the
    // other for files to read back.
    if constexpr (std::is_same_v<T, float>) {
        w.WriteFloat(value);
    } else if constexpr (std::is_same_v<T, int>) {
        w.WriteInt(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.WriteBool(value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value)
            w.WriteString(*value);
        else
            w.WriteNull();
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.WriteString(value);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        // Starts empty for each vector, so a repeat is judged only within that vector's own chain
        // and not against its neighbours.
        std::vector<engine::Vector3> enclosing;
        WriteVector(w, value, enclosing);
    } else if constexpr (IsList<T>::value) {
        // No list and an empty list are different values: null here, [] below. Read restores each
        // as it was.
        if (!value) {
            w.WriteNull();
            return;
        }
        w.WriteStartArray();
        for (const auto& item : *value) Write(w, item);
        w.WriteEndArray();
    } else {
        static_assert(Record<T>, "no field table for this type");
        w.WriteStartObject();
        // Every field in the table is written, whether or not it still has its default.
        ForEachField<T>([&](const auto& field) {
            w.WritePropertyName(field.name);
            Write(w, value.*(field.member));
        });
        w.WriteEndObject();
    }
}

// ---- Comparison ----

// Field by field, lists by content.
template <class T>
bool Equal(const T& a, const T& b) {
    // Lists are tested first and handed over whole; records recurse field by field; the rest uses
    // ==. Floats are thus compared exactly, without a tolerance, and a record with a NaN float
    // differs even from its own copy.
    if constexpr (IsList<T>::value) {
        return DM::ListsEqual(a, b);
    } else if constexpr (Record<T>) {
        bool same = true;
        // The walk cannot stop early, but once same is false the && skips the remaining
        // comparisons.
        ForEachField<T>(
            [&](const auto& field) { same = same && Equal(a.*(field.member), b.*(field.member)); });
        return same;
    } else {
        return a == b;
    }
}

}  // namespace Corvane::Designer::RecordJson
