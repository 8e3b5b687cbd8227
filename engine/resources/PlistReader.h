#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value of an XML property list. Dictionaries keep their keys in file order.
struct PlistValue {
    enum class Type { Dict, Array, String, Real, Integer, Boolean, Data };

    Type type = Type::String;
    std::string string;          // String (also the text of a <date>)
    double real = 0.0;           // Real
    int64_t integer = 0;         // Integer
    bool boolean = false;        // Boolean
    std::vector<uint8_t> data;   // Data, decoded from base64
    std::vector<std::string> keys;     // Dict: keys[i] names values[i]
    std::vector<PlistValue> values;    // Dict values, or Array items

    // The value stored under `key` in a dictionary; null if absent or not a dictionary.
    const PlistValue* find(std::string_view key) const;
    // Real, integer and boolean (0 or 1) values as a number, and strings that hold one; `fallback`
    // for anything else.
    double asNumber(double fallback = 0.0) const;
};

// Reads XML property lists ("<plist><dict>...</dict></plist>").
class PlistReader {
public:
    // The root value; nothing if the text is not well-formed XML or not a property list. `error`
    // (optional) receives a short reason.
    static std::optional<PlistValue> parse(const uint8_t* data, size_t size, std::string* error = nullptr);
    static std::optional<PlistValue> parse(std::string_view text, std::string* error = nullptr);
    // Decodes base64, skipping white space; nothing on any other character outside the alphabet.
    static std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);
};

} // namespace engine
