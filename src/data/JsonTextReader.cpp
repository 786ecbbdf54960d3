/*
 * Turns JSON text into a JsonNode tree by letting nlohmann's event parser drive a handler, so no
 * nlohmann document is built in between. A value event asks Next for the node to fill; opening an
 * object or array also puts that node on a stack, and the matching end event takes it off. Parser
 * errors leave as DataModel::JsonReadError.
 */
#include "data/JsonTextReader.h"

#include <nlohmann/json.hpp>

#include "data/FloorMapJson.h"

namespace Corvane::Designer {

const char* JsonNode::Description() const {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Integer:
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Object:
            return "an object";
        case Kind::Array:
            return "an array";
    }
    return "a value";
}

namespace {

// Deep nesting would exhaust the stack when the tree is destroyed; no project comes close.
constexpr size_t kMaxDepth = 512;

class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
  public:
    JsonNode root;

    bool null() override {
        Next();
        return true;
    }
    bool boolean(bool value) override {
        JsonNode& n = Next(JsonNode::Kind::Bool);
        n.boolean = value;
        return true;
    }
    // Gets the whole numbers with a minus sign; the others arrive at number_unsigned. One too
    // large for 64 bits is reported as a float instead, with its digits kept in the text.
    bool number_integer(number_integer_t value) override {
        Next(JsonNode::Kind::Integer).text = std::to_string(value);
        return true;
    }
    bool number_unsigned(number_unsigned_t value) override {
        Next(JsonNode::Kind::Integer).text = std::to_string(value);
        return true;
    }
    // The converted double is dropped and the source text kept: 0.1 is stored as the characters
    // "0.1".
    bool number_float(number_float_t, const string_t& text) override {
        Next(JsonNode::Kind::Float).text = text;
        return true;
    }
    bool string(string_t& value) override {
        Next(JsonNode::Kind::String).text = std::move(value);
        return true;
    }
    // Only binary formats such as CBOR raise this event, not JSON text.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        Open(JsonNode::Kind::Object);
        return true;
    }
    // Adds the member with a null value that the next value event fills. Names are not looked up,
    // so {"a":1,"a":2} gives two members in that order.
    bool key(string_t& name) override {
        stack_.back()->members.emplace_back(std::move(name), JsonNode{});
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Open(JsonNode::Kind::Array);
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    // Throwing ends the parse at once, so ParseJson need not look at the result of sax_parse.
    // Numbers beyond the range of a double, such as 1e999, also end here.
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        throw DataModel::JsonReadError(error.what());
    }

  private:
    // The node the next value goes into: the root, the pending member or a new array element.
    JsonNode& Next(JsonNode::Kind kind = JsonNode::Kind::Null) {
        JsonNode* n = &root;
        if (!stack_.empty()) {
            JsonNode* parent = stack_.back();
            n = parent->kind == JsonNode::Kind::Array ? &parent->items.emplace_back()
                                                      : &parent->members.back().second;
        }
        n->kind = kind;
        return *n;
    }
    // The limit counts open containers: 512 may be nested and the 513th throws. Plain values do
    // not pass through here, so the innermost container can still hold them.
    void Open(JsonNode::Kind kind) {
        if (stack_.size() >= kMaxDepth)
            throw DataModel::JsonReadError("JSON text nested deeper than " +
                                           std::to_string(kMaxDepth) + " levels");
        stack_.push_back(&Next(kind));
    }

    // Open containers, outermost first. The pointers lead into the vectors of their parents and
    // stay valid because a parent gets no new element while one of its children is open.
    std::vector<JsonNode*> stack_;
};

}  // namespace

std::optional<JsonNode> ParseJson(const std::string& text) {
    // Handled before parsing, since the parser would report a text without any value as a syntax
    // error.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    TreeBuilder builder;
    try {
        nlohmann::json::sax_parse(text, &builder);
    } catch (const nlohmann::json::exception& e) {
        throw DataModel::JsonReadError(e.what());
    }
    // The move is needed: root is a member of a local object, so a plain return would copy the
    // whole tree.
    return std::move(builder.root);
}

}  // namespace Corvane::Designer
