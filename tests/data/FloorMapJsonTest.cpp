/*
 * Pins down the text format of floor map projects and the rules for reading it back. Small
 * builders make records, and the tests pass them through SerializeFloorMap and
 * DeserializeFloorMapJsonFile, or through the vector writer alone, then compare exact text, equal
 * records or the start of an error message. Reading is tried with current texts, texts without
 * floors, loosely typed ones and broken ones. The last two tests leave JSON aside and cover how an
 * item's type is decided and how levels are searched. Key order, digits and indentation are part
 * of the expected text, so a change in any of them fails here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "data/FloorMapJson.h"
#include "data/RecordJson.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"

using namespace Corvane::Designer;
using namespace Corvane::Designer::DataModel;
using engine::Vector3;

namespace {

// Fills all ten settings with values other than zero, so a setting lost in writing or reading
// can't pass for a default.
BuildingSettings EditorDefaults() {
    BuildingSettings s;
    s.wallsHeight = 3.0f;
    s.doorsHeight = 2.5f;
    s.interiorWallThickness = 0.05f;
    s.exteriorWallThickness = 0.1f;
    s.windowsThickness = 0.06f;
    s.doorsThickness = 0.06f;
    s.roofThickness = 0.2f;
    s.roofOverhang = 0.2f;
    s.selectedTexture = 1;
    s.roofType = 1;
    return s;
}

// Makes an item with one zero direction for each point, keeping the two lists equally long. The
// name stays unset, and tests that need one assign it.
FloorMapItem Item(const char* type, std::vector<Vector3> points) {
    FloorMapItem item;
    item.type = type;
    item.width = item.height = item.ypos = 1.0f;
    item.normalizedPositions = MakeList(std::move(points));
    // The length is read from the list just stored, because points has been moved from by now.
    item.directions = MakeList<Vector3>(std::vector<Vector3>(item.normalizedPositions->size()));
    return item;
}

// Settings default to zeros, which is what the empty project in the first test expects to see
// written.
FloorMapV2 Project(std::vector<FloorMapLevel> floors, BuildingSettings settings = {}) {
    FloorMapV2 map;
    map.version = "v2";
    map.floors = MakeList(std::move(floors));
    map.settings = settings;
    return map;
}

// Writes a vector as a document of its own, so the expected texts aren't buried in a whole
// project.
std::string WriteVectorAlone(const Vector3& v) {
    JsonTextWriter w;
    RecordJson::Write(w, v);
    return w.Text();
}

// Compares representations because == can't do the job here: it calls -0.0 and 0.0 equal, and a
// NaN unequal to itself.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST(FloorMapJson, WritesTheExactFileText) {
    FloorMapItem door = Item("Door", {{1, 0, 0}});
    door.name = "Front door";
    door.width = 0.9f;
    door.height = 2.1f;
    door.ypos = 0.0f;
    door.hasWindow = true;
    door.windowFrameSize = 0.05f;
    door.windowSizeH = 0.5f;
    door.windowSizeV = 1.2f;
    door.windowSubDivH = 2;
    door.windowSubDivV = 3;
    // Replaces the zero direction made by Item with an empty list, which must be written as [] and
    // not as null.
    door.directions = MakeList<Vector3>();

    struct Case {
        const char* name;
        FloorMapV2 project;
        const char* expected;
    };
    // Unset ids and lists are written as null, not left out. The door's point (1, 0, 0) is its own
    // normal, so its text has no normalized key.
    const std::vector<Case> cases = {
        {"empty project", Project({FloorMapLevel{}}),
         R"({
  "version": "v2",
  "floors": [
    {
      "uniqueId": null,
      "spaces": null
    }
  ],
  "settings": {
    "wallsHeight": 0.0,
    "doorsHeight": 0.0,
    "interiorWallThickness": 0.0,
    "exteriorWallThickness": 0.0,
    "windowsThickness": 0.0,
    "doorsThickness": 0.0,
    "roofThickness": 0.0,
    "roofOverhang": 0.0,
    "selectedTexture": 0,
    "roofType": 0
  }
})"},
        {"one floor with a door",
         Project({FloorMapLevel{"0f8fad5b-d9cb-469f-a165-70867728950e", MakeList({door})}},
                 EditorDefaults()),
         R"({
  "version": "v2",
  "floors": [
    {
      "uniqueId": "0f8fad5b-d9cb-469f-a165-70867728950e",
      "spaces": [
        {
          "type": "Door",
          "name": "Front door",
          "width": 0.9,
          "height": 2.1,
          "ypos": 0.0,
          "hasWindow": true,
          "isOpen": false,
          "windowFrameSize": 0.05,
          "windowSizeH": 0.5,
          "windowSizeV": 1.2,
          "windowSubDivH": 2,
          "windowSubDivV": 3,
          "normalizedPositions": [
            {
              "x": 1.0,
              "y": 0.0,
              "z": 0.0,
              "magnitude": 1.0,
              "sqrMagnitude": 1.0
            }
          ],
          "directions": []
        }
      ]
    }
  ],
  "settings": {
    "wallsHeight": 3.0,
    "doorsHeight": 2.5,
    "interiorWallThickness": 0.05,
    "exteriorWallThickness": 0.1,
    "windowsThickness": 0.06,
    "doorsThickness": 0.06,
    "roofThickness": 0.2,
    "roofOverhang": 0.2,
    "selectedTexture": 1,
    "roofType": 1
  }
})"},
    };
    for (const auto& c : cases) EXPECT_EQ(SerializeFloorMap(c.project), c.expected) << c.name;
}

// A vector is written with its magnitude, squared magnitude and normal, and that normal is a
// vector with a normal of its own. The nesting ends when a normal equals the vector it came from
// or one that already encloses it; without that rule the writer might not come to an end.
TEST(FloorMapJson, WritesVectorsWithDerivedValuesAndNoLoops) {
    struct Case {
        const char* name;
        Vector3 v;
        const char* expected;
    };
    // For (0.25, 0.5, 0) the squared magnitude is 0.0625 + 0.25 = 0.3125 and the magnitude
    // 0.559017, which gives the normal (0.4472136, 0.8944272, 0). For -0.0 the sign is kept in x,
    // yet the normal counts as equal, so the key is left out.
    const std::vector<Case> cases = {
        {"zero has no normalized key",
         {0, 0, 0},
         R"({
  "x": 0.0,
  "y": 0.0,
  "z": 0.0,
  "magnitude": 0.0,
  "sqrMagnitude": 0.0
})"},
        {"negative zero equals its zero normal",
         {-0.0f, 0, 0},
         R"({
  "x": -0.0,
  "y": 0.0,
  "z": 0.0,
  "magnitude": 0.0,
  "sqrMagnitude": 0.0
})"},
        {"unit vector has no normalized key",
         {1, 0, 0},
         R"({
  "x": 1.0,
  "y": 0.0,
  "z": 0.0,
  "magnitude": 1.0,
  "sqrMagnitude": 1.0
})"},
        // The second normal differs in the last digit; normalizing it again gives the first
        // normal back, which encloses it, so the chain stops there.
        {"general vector nests its normal",
         {0.25f, 0.5f, 0},
         R"({
  "x": 0.25,
  "y": 0.5,
  "z": 0.0,
  "normalized": {
    "x": 0.4472136,
    "y": 0.8944272,
    "z": 0.0,
    "normalized": {
      "x": 0.44721362,
      "y": 0.89442724,
      "z": 0.0,
      "magnitude": 1.0,
      "sqrMagnitude": 1.0000001
    },
    "magnitude": 0.99999994,
    "sqrMagnitude": 0.99999994
  },
  "magnitude": 0.559017,
  "sqrMagnitude": 0.3125
})"},
        {"non-finite component ends at the zero normal",
         {std::numeric_limits<float>::quiet_NaN(), 0, 0},
         R"({
  "x": "NaN",
  "y": 0.0,
  "z": 0.0,
  "normalized": {
    "x": 0.0,
    "y": 0.0,
    "z": 0.0,
    "magnitude": 0.0,
    "sqrMagnitude": 0.0
  },
  "magnitude": "NaN",
  "sqrMagnitude": "NaN"
})"},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteVectorAlone(c.v), c.expected) << c.name;
}

// Each number gets the fewest digits that still read back as the same float, with ".0" added to
// whole numbers. Each text is then read again as part of a project, so the writer and the reader
// are checked against each other.
TEST(FloorMapJson, FormatsFloatsInShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Plain notation reaches down to 0.0001 and up to 100000000.0; 1e-5 and 1e9 already take an
    // exponent, written with a sign and at least two digits. The smallest denormal needs a single
    // digit, 1E-45, since no other float is nearer to that text.
    const std::vector<Case> cases = {
        {3.0f, "3.0"},
        {2.5f, "2.5"},
        {-1.25f, "-1.25"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {100.0f, "100.0"},
        {0.001f, "0.001"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {12345678.0f, "12345678.0"},
        {123456789.0f, "123456790.0"},  // the nearest float is 123456792
        {1e8f, "100000000.0"},
        {1e9f, "1E+09"},
        {1.5e20f, "1.5E+20"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        // Reading this one through a double and then narrowing gives the neighbouring float.
        {7.038531e-26f, "7.038531E-26"},
    };
    for (const auto& c : cases) {
        std::string text = JsonTextWriter::FormatFloat(c.value);
        EXPECT_EQ(text, c.text) << c.value;
        FloorMapV2 read = DeserializeFloorMapJsonFile(
            R"({"floors": [{}], "settings": {"wallsHeight": )" + text + "}}");
        // Bits are compared so that -0.0 must keep its sign.
        EXPECT_TRUE(SameBits(read.settings.wallsHeight, c.value)) << text << " reads back";
    }
}

// JSON has no number form for these values, so they travel as the strings Infinity, -Infinity and
// NaN, and the reader has to accept such strings where a number is expected.
TEST(FloorMapJson, NonFiniteFloatsAreWrittenAsStringsAndReadBack) {
    FloorMapItem item = Item(
        "Room", {{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}});
    std::string text = SerializeFloorMap(Project({FloorMapLevel{"id", MakeList({item})}}));
    EXPECT_NE(text.find(R"("x": "Infinity",)"), std::string::npos);
    EXPECT_NE(text.find(R"("y": "-Infinity",)"), std::string::npos);
    EXPECT_NE(text.find(R"("z": "NaN",)"), std::string::npos);

    Vector3 p =
        (*(*DeserializeFloorMapJsonFile(text).floors)[0].spaces)[0].normalizedPositions->at(0);
    EXPECT_EQ(p.x, std::numeric_limits<float>::infinity());
    EXPECT_EQ(p.y, -std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ would fail even on a correct read.
    EXPECT_TRUE(std::isnan(p.z));
}

// Equal records alone could hide a change in formatting, so the project that was read is also
// written again and compared as text.
TEST(FloorMapJson, RoundTripGivesEqualRecordsAndTheSameText) {
    FloorMapItem room = Item("Room", {{0.1f, 0.2f, 0}, {0.7f, 0.2f, 0}, {0.7f, 0.9f, 0}});
    // The literal is split after \xBC because c and d are hex digits and would be taken into the
    // escape. The name mixes two-byte letters, a quote, a newline, a tab, a backslash, a control
    // character and the line separator U+2028.
    room.name =
        "K\xC3\xBC"
        "che \"S\xC3\xBC"
        "d\"\n\t\\ \x01 \xE2\x80\xA8";
    room.directions = MakeList<Vector3>({{0.6f, 0.8f, 0}, {-1, 0, 0}, {0, 0, 1e-6f}});
    FloorMapItem window = Item("Window", {{0.7f, 0.5f, 0}});
    // An unset name and an unset direction list must come back unset, not as an empty string or an
    // empty list.
    window.name.reset();
    window.directions.reset();
    window.isOpen = true;
    window.windowSubDivH = -4;
    FloorMapItem outside = Item("Outside", {});
    // 1234567.9 needs all eight digits to survive, and 3e-8 on the next line is small enough to be
    // written with an exponent.
    outside.width = 1234567.9f;
    outside.ypos = 3e-8f;

    // The third floor has an empty item list and the fourth a null one with an empty id. Comparing
    // the records keeps these cases apart.
    FloorMapV2 project =
        Project({FloorMapLevel{engine::NewGuid(), MakeList({room, window})},
                 FloorMapLevel{engine::NewGuid(), MakeList({outside})},
                 FloorMapLevel{engine::NewGuid(), MakeList<FloorMapItem>()}, FloorMapLevel{"", {}}},
                EditorDefaults());

    std::string text = SerializeFloorMap(project);
    FloorMapV2 read = DeserializeFloorMapJsonFile(text);
    EXPECT_EQ(read, project);
    EXPECT_EQ(SerializeFloorMap(read), text);
    EXPECT_EQ((*read.floors)[0].spaces->at(0).name, room.name) << "non-ASCII and escapes survive";
}

TEST(FloorMapJson, InvalidUtf8InNamesIsReplacedSoTheFileStaysReadable) {
    FloorMapItem room = Item("Room", {});
    // C3 opens a two-byte UTF-8 sequence, but a space follows it. The lone byte becomes U+FFFD,
    // which is EF BF BD, and the space stays.
    room.name = "bad \xC3 byte";
    std::string text = SerializeFloorMap(Project({FloorMapLevel{"id", MakeList({room})}}));
    FloorMapV2 read = DeserializeFloorMapJsonFile(text);
    EXPECT_EQ((*read.floors)[0].spaces->at(0).name, "bad \xEF\xBF\xBD byte");
}

// A text with its spaces at the top level and no floors becomes a project with one floor. The
// items and settings move over, the version is set to v2, and the floor gets a fresh id.
TEST(FloorMapJson, ReadsVersionOneTextsAsOneFloorWithANewId) {
    FloorMapV2 read = DeserializeFloorMapJsonFile(R"({
  "spaces": [
    {"type": "Room", "name": "Living", "normalizedPositions": [{"x": 0.1, "y": 0.2, "z": 0.0}]},
    {"type": "Door", "width": 0.9},
    {"type": "Outside"}
  ],
  "settings": {"wallsHeight": 2.8, "roofType": 2}
})");
    EXPECT_EQ(read.version, "v2");
    ASSERT_TRUE(read.floors);
    ASSERT_EQ(read.floors->size(), 1u);
    const FloorMapLevel& level = read.floors->front();
    ASSERT_TRUE(level.uniqueId);
    EXPECT_TRUE(engine::IsGuid(*level.uniqueId)) << *level.uniqueId;
    ASSERT_TRUE(level.spaces);
    ASSERT_EQ(level.spaces->size(), 3u);
    EXPECT_EQ(level.spaces->at(0).name, "Living");
    EXPECT_EQ(level.spaces->at(0).normalizedPositions->at(0), Vector3(0.1f, 0.2f, 0.0f));
    EXPECT_EQ(level.spaces->at(1).width, 0.9f);
    EXPECT_EQ(level.spaces->at(2).GetItemType(nullptr), FloorMapItemType::Outside);
    EXPECT_EQ(read.settings.wallsHeight, 2.8f);
    EXPECT_EQ(read.settings.roofType, 2);

    // The id is made anew on each read, so two reads must not share one. Code that keeps such an
    // id has to keep the record that was read, not read the text again.
    EXPECT_NE(DeserializeFloorMapJsonFile(R"({"spaces": []})").floors->front().uniqueId,
              level.uniqueId);
}

// A text without any value gives a default project with no floor at all. An object without usable
// floors, be they missing, null or an empty list, gives a v2 project with a single floor.
TEST(FloorMapJson, TextsWithoutFloorsOrWithoutAnyValue) {
    struct Case {
        const char* name;
        const char* text;
        bool upgraded;  // otherwise the empty project
    };
    const std::vector<Case> cases = {
        {"empty text", "", false},
        {"white space", " \n\t", false},
        {"null document", "null", false},
        {"empty object", "{}", true},
        {"empty floor list", R"({"version": "v2", "floors": []})", true},
        {"null floor list", R"({"floors": null, "spaces": null})", true},
    };
    for (const auto& c : cases) {
        FloorMapV2 read = DeserializeFloorMapJsonFile(c.text);
        if (!c.upgraded) {
            EXPECT_EQ(read, FloorMapV2{}) << c.name;
            continue;
        }
        EXPECT_EQ(read.version, "v2") << c.name;
        // ASSERT guards the front() calls below, which need a list with an element in it.
        ASSERT_TRUE(read.floors && read.floors->size() == 1) << c.name;
        EXPECT_FALSE(read.floors->front().spaces) << c.name << ": null item list";
        EXPECT_TRUE(engine::IsGuid(read.floors->front().uniqueId.value_or(""))) << c.name;
        EXPECT_EQ(read.settings, BuildingSettings{}) << c.name;
    }
}

// Keys match whatever their case, unknown keys are skipped with all they contain, and values of a
// near type are converted: "1.25" to a number, 1 and "True" to true. A null number becomes 0,
// while a null name stays unset.
TEST(FloorMapJson, ReadingIsTolerant) {
    FloorMapV2 read = DeserializeFloorMapJsonFile(R"({
  "Version": "v7",
  "extra": {"nested": [1, {"deep": null}]},
  "FLOORS": [
    {
      "uniqueid": "abc",
      "spaces": [
        {
          "Type": "Window",
          "name": null,
          "width": 2,
          "height": "1.25",
          "ypos": null,
          "hasWindow": 1,
          "isOpen": "True",
          "windowFrameSize": "NaN",
          "windowSubDivH": 2.5,
          "windowSubDivV": "3",
          "normalizedPositions": [
            {"X": 1, "y": 0.5, "normalized": {"x": 9}, "magnitude": "whatever", "w": 4},
            null
          ],
          "unknown": [[[]]]
        }
      ]
    }
  ],
  "settings": {"WallsHeight": 3, "ROOFTYPE": 1, "color": "red"}
})");
    EXPECT_EQ(read.version, "v7") << "a text with floors is taken as read";
    ASSERT_TRUE(read.floors && read.floors->size() == 1);
    const FloorMapLevel& level = read.floors->front();
    EXPECT_EQ(level.uniqueId, "abc");
    const FloorMapItem& item = level.spaces->at(0);
    EXPECT_EQ(item.GetItemType(nullptr), FloorMapItemType::Window);
    EXPECT_FALSE(item.name);
    EXPECT_EQ(item.width, 2.0f);
    EXPECT_EQ(item.height, 1.25f);
    EXPECT_EQ(item.ypos, 0.0f);
    EXPECT_TRUE(item.hasWindow);
    EXPECT_TRUE(item.isOpen);
    EXPECT_TRUE(std::isnan(item.windowFrameSize));
    EXPECT_EQ(item.windowSubDivH, 2) << "halves go to the even neighbour";
    EXPECT_EQ(item.windowSubDivV, 3);
    // A vector takes x, y and z alone; the derived members are ignored, even when magnitude holds
    // a word. The null entry becomes a zero vector and keeps its place, so the list still has two
    // points.
    EXPECT_EQ(*item.normalizedPositions, (std::vector<Vector3>{{1, 0.5f, 0}, {0, 0, 0}}));
    EXPECT_FALSE(item.directions) << "a missing list stays null";
    EXPECT_EQ(read.settings.wallsHeight, 3.0f);
    EXPECT_EQ(read.settings.roofType, 1);
}

// Broken syntax and values of a wrong kind both arrive as JsonReadError, so a caller needs a
// single handler. For wrong kinds the message names the key and, where the row spells it out, the
// full path.
TEST(FloorMapJson, MalformedTextThrowsWithTheReadersMessage) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;  // start of what()
    };
    // Columns count from 1: the truncated text has 12 characters, so the error is at column 13,
    // and the stray brace after the comma is at 18. The number 3000000000 is above 2147483647, the
    // largest 32-bit integer.
    const std::vector<Case> cases = {
        {"truncated", R"({"floors": [)",
         "[json.exception.parse_error.101] parse error at line 1, column 13: syntax error"},
        {"trailing comma", R"({"version": "v2",})",
         "[json.exception.parse_error.101] parse error at line 1, column 18: syntax error"},
        {"text after the value", "{} x", "[json.exception.parse_error.101] parse error at line 1"},
        {"not an object", "[1, 2]",
         "Cannot read the document: expected an object but found an array."},
        {"floors is a number", R"({"floors": 5})",
         "Cannot read \"floors\": expected an array but found a number 5. Path 'floors'."},
        {"item is a number", R"({"floors": [{"spaces": [5]}]})",
         "Cannot read \"spaces[0]\": expected an object but found a number 5. "
         "Path 'floors[0].spaces[0]'."},
        {"width is not a number", R"({"floors": [{"spaces": [{"width": "abc"}]}]})",
         "Cannot read \"width\": expected a number but found a string \"abc\". "
         "Path 'floors[0].spaces[0].width'."},
        {"integer out of range", R"({"settings": {"roofType": 3000000000}})",
         "Cannot read \"roofType\": expected a 32-bit integer"},
        {"vector is a string", R"({"spaces": [{"directions": ["up"]}]})",
         "Cannot read \"directions[0]\": expected an object"},
    };
    for (const auto& c : cases) {
        try {
            DeserializeFloorMapJsonFile(c.text);
            // Without this, a text that was accepted by mistake would pass unnoticed.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const JsonReadError& e) {
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // prefix test. The tail of the message is left free.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.name << ": " << e.what();
        }
    }
}

// The 100000 nested arrays sit under a key the reader has no use for, yet their depth still
// counts. Refusing them keeps a recursive reader from running out of stack.
TEST(FloorMapJson, DeeplyNestedUnknownValuesAreRefusedNotACrash) {
    std::string text = R"({"junk": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_THROW(DeserializeFloorMapJsonFile(text), JsonReadError);
}

// A stored type that isn't empty decides alone, as an exact member name or a decimal value, and
// anything unrecognised is a Room. The object's name is looked at when the type is null or empty,
// ignoring case.
TEST(FloorMapItem, GetItemTypeRules) {
    engine::Application::Reset();
    struct Case {
        const char* name;
        std::optional<std::string> type;
        const char* objectName;  // nullptr: no object
        FloorMapItemType expected;
    };
    // "Garage" on an object called Door_1 is a Room, because an unknown type doesn't fall back to
    // the name. "3" is Opening, "7" belongs to no member and gives Room, and "window_door" is a
    // Door since that word is tried first.
    const std::vector<Case> cases = {
        {"member name", "Door", nullptr, FloorMapItemType::Door},
        {"stored type wins over the object", "Outside", "Window_3", FloorMapItemType::Outside},
        {"spelling is exact", "door", nullptr, FloorMapItemType::Room},
        {"unknown name", "Garage", "Door_1", FloorMapItemType::Room},
        {"decimal value", "3", nullptr, FloorMapItemType::Opening},
        {"value of no member", "7", nullptr, FloorMapItemType::Room},
        {"no type, no object", std::nullopt, nullptr, FloorMapItemType::Room},
        {"empty type, door in the name", "", "Front DOOR", FloorMapItemType::Door},
        {"null type, window in the name", std::nullopt, "bay window", FloorMapItemType::Window},
        {"door is looked for first", "", "window_door", FloorMapItemType::Door},
        {"plain name", "", "Kitchen", FloorMapItemType::Room},
    };
    for (const auto& c : cases) {
        FloorMapItem item;
        item.type = c.type;
        // A null object is a valid argument; without a stored type the answer is then Room.
        engine::GameObject* go = c.objectName ? engine::GameObject::Create(c.objectName) : nullptr;
        EXPECT_EQ(item.GetItemType(go), c.expected) << c.name;
    }
    engine::Application::Reset();
}

TEST(FloorMapLevel, QueriesByTypeAndId) {
    // room2 has an empty type and must still be listed among the rooms.
    FloorMapItem room = Item("Room", {}), outside = Item("Outside", {}), door = Item("Door", {}),
                 window = Item("Window", {}), opening = Item("Opening", {}), room2 = Item("", {});
    room.name = "a";
    room2.name = "b";
    FloorMapLevel level{"first", MakeList({window, room, outside, door, room2, opening})};
    // Falls back to the type for items without a name, so the expected lists below mix names such
    // as "a" with types such as "Outside".
    auto names = [](const std::vector<FloorMapItem>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i.name.value_or(i.type.value_or("?")));
        return out;
    };
    EXPECT_EQ(names(level.GetRoomSpaces()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(level.GetOutsideSpaces()), (std::vector<std::string>{"Outside"}));
    // The matches keep the order they have in the level, window before door before opening.
    EXPECT_EQ(names(level.GetAllOpeningSpaces()),
              (std::vector<std::string>{"Window", "Door", "Opening"}));
    EXPECT_TRUE(FloorMapLevel{}.GetAllOpeningSpaces().empty()) << "null spaces";

    EXPECT_EQ(level.GenerateUniqueId(), "first") << "an existing id is kept";
    // An empty id counts as none. The new one is stored in the level as well as returned, so later
    // calls keep it.
    FloorMapLevel blank{"", {}};
    std::string id = blank.GenerateUniqueId();
    EXPECT_TRUE(engine::IsGuid(id));
    EXPECT_EQ(blank.uniqueId, id);

    FloorMapV2 map = Project({level, blank});
    EXPECT_EQ(map.GetFloorMapLevelByUniqueId(id), blank);
    // An unknown id gives a default level, and so does a project without floors. A caller can tell
    // a miss by the unset id.
    EXPECT_EQ(map.GetFloorMapLevelByUniqueId("missing"), FloorMapLevel{});
    EXPECT_EQ(FloorMapV2{}.GetFloorMapLevelByUniqueId("first"), FloorMapLevel{}) << "no floors";
}
