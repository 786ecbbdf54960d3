#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Designer {

// Indented JSON text: two spaces per level, one key or array element per line, "\n" line ends,
// no final line break, empty containers as {} and []. Callers are trusted to nest correctly.
class JsonTextWriter {
  public:
    void WriteStartObject();
    void WriteEndObject();
    void WriteStartArray();
    void WriteEndArray();
    void WritePropertyName(std::string_view name);
    void WriteNull();
    void WriteBool(bool value);
    void WriteInt(std::int64_t value);
    // Non-finite values are written as the strings "NaN", "Infinity" and "-Infinity".
    void WriteFloat(float value);
    void WriteString(std::string_view value);

    const std::string& Text() const { return out_; }

    // Shortest text that reads back to the same float, in the general form of .NET
    // ("0.0001", "1E-05", "123456789.0", "1.5E+20"), with ".0" added to whole numbers.
    // Non-finite values give "NaN", "Infinity", "-Infinity" (unquoted).
    static std::string FormatFloat(float value);
    // Quoted JSON string. Invalid UTF-8 becomes U+FFFD so that the text always reads back.
    static void AppendQuoted(std::string& out, std::string_view value);

  private:
    struct Scope {
        bool isArray;
        int count;
    };

    void BeginValue();
    void NewLine(size_t depth);
    void End(char close);

    std::vector<Scope> scopes_;
    std::string out_;
    bool afterName_ = false;
};

}  // namespace Corvane::Designer
