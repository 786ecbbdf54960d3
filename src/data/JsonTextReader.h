#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Designer {

// A parsed JSON value that keeps numbers as written, so that a float field is read straight from
// the decimal text (reading through a double first loses the round trip for a few floats), and
// keeps object members in text order, so that a later duplicate wins.
struct JsonNode {
    enum class Kind { Null, Bool, Integer, Float, String, Object, Array };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;  // string value, or the number as written
    std::vector<std::pair<std::string, JsonNode>> members;
    std::vector<JsonNode> items;

    // "null", "a number", "an object", ... for messages.
    const char* Description() const;
};

// Parses a whole JSON text; nothing for a text that is empty or only white space. Syntax errors
// throw DataModel::JsonReadError carrying the parser's message.
std::optional<JsonNode> ParseJson(const std::string& text);

}  // namespace Corvane::Designer
