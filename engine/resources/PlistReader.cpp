/*
 * Turns XML text into a tree of PlistValue objects. parse lets pugixml build the document, finds
 * the value element and hands it to readValue, which calls itself for the contents of dictionaries
 * and arrays and uses the number and base64 helpers for leaves. The first failure at any depth
 * stops the whole read, and its reason travels up through one shared string to the caller, so a
 * partly filled tree is never returned.
 */
#include "engine/resources/PlistReader.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Deeper nesting than any real file has; it keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 200;

// Unlike std::isspace, this doesn't depend on the locale and accepts negative char values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Succeeds only if the whole trimmed text is consumed, so "12px" and blank text fail. The copy
// supplies the terminating null that strtod needs. `out` may be overwritten even on failure.
bool parseReal(std::string_view text, double& out)
{
    std::string s(trimmed(text));
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

bool parseInteger(std::string_view text, int64_t& out)
{
    std::string s(trimmed(text));
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a stale ERANGE would reject a good
    // number. With it cleared, 9223372036854775808, one above the int64_t maximum, is refused
    // rather than clamped.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

// Fills `out` according to the element's name. On failure `error` is set and `out` may hold part
// of a container, so callers must discard it. The root has depth 0 and each container level adds
// one.
bool readValue(const pugi::xml_node& node, PlistValue& out, int depth, std::string& error)
{
    if (depth > kMaxDepth) {
        error = "nested too deeply";
        return false;
    }
    std::string_view name = node.name();
    if (name == "dict") {
        out.type = PlistValue::Type::Dict;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Text and comment nodes may stand between elements; they are skipped here and in the
            // search for the value below.
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0) {
                error = std::string("<") + child.name() + "> where a <key> was expected";
                return false;
            }
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) {
                error = std::string("key \"") + child.text().get() + "\" has no value";
                return false;
            }
            PlistValue value;
            // A second <key> in the value's place ends up here and fails as an unknown element.
            if (!readValue(valueNode, value, depth + 1, error)) return false;
            // Both lists grow only after the value has been read, which keeps keys[i] paired with
            // values[i]. A repeated key is stored again, and find returns the earliest.
            out.keys.emplace_back(child.text().get());
            out.values.push_back(std::move(value));
            // Moves onto the value so that the loop's own step goes to the next key rather than
            // reading the value as one.
            child = valueNode;
        }
        return true;
    }
    if (name == "array") {
        out.type = PlistValue::Type::Array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue value;
            if (!readValue(child, value, depth + 1, error)) return false;
            out.values.push_back(std::move(value));
        }
        return true;
    }
    if (name == "string" || name == "date") {
        out.type = PlistValue::Type::String;
        out.string = node.text().get();
        return true;
    }
    if (name == "real") {
        out.type = PlistValue::Type::Real;
        if (parseReal(node.text().get(), out.real)) return true;
        error = std::string("bad <real> \"") + node.text().get() + "\"";
        return false;
    }
    if (name == "integer") {
        out.type = PlistValue::Type::Integer;
        if (parseInteger(node.text().get(), out.integer)) return true;
        error = std::string("bad <integer> \"") + node.text().get() + "\"";
        return false;
    }
    if (name == "true" || name == "false") {
        out.type = PlistValue::Type::Boolean;
        out.boolean = name == "true";
        return true;
    }
    if (name == "data") {
        out.type = PlistValue::Type::Data;
        // An empty element decodes to zero bytes, which is a valid result; only a missing optional
        // means bad text.
        auto bytes = PlistReader::decodeBase64(node.text().get());
        if (!bytes) {
            error = "bad base64 in <data>";
            return false;
        }
        out.data = std::move(*bytes);
        return true;
    }
    error = std::string("unknown element <") + node.name() + ">";
    return false;
}

int base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

// Searches linearly in file order. The pointer refers into `values`, so it is valid only while
// this object lives and that vector isn't changed.
const PlistValue* PlistValue::find(std::string_view key) const
{
    if (type != Type::Dict) return nullptr;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return &values[i];
    return nullptr;
}

double PlistValue::asNumber(double fallback) const
{
    switch (type) {
    case Type::Real: return real;
    case Type::Integer: return static_cast<double>(integer);
    case Type::Boolean: return boolean ? 1.0 : 0.0;
    case Type::String: {
        double v = 0.0;
        // The local `v` keeps whatever a failed parse wrote away from the result, so text such as
        // "abc" or an empty string yields `fallback`.
        return parseReal(string, v) ? v : fallback;
    }
    default: return fallback;
    }
}

std::optional<PlistValue> PlistReader::parse(std::string_view text, std::string* error)
{
    return parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

std::optional<PlistValue> PlistReader::parse(const uint8_t* data, size_t size, std::string* error)
{
    std::string reason;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(data, size);
    if (!result) {
        if (error) *error = std::string("not XML: ") + result.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    // The value sits inside <plist>; a bare value element is accepted as well.
    if (root && std::strcmp(root.name(), "plist") == 0) {
        // Only the first element inside <plist> is read; later siblings are ignored. With no
        // element there, root becomes null and the check below reports it.
        pugi::xml_node first = root.first_child();
        while (first && first.type() != pugi::node_element) first = first.next_sibling();
        root = first;
    }
    if (!root) {
        if (error) *error = "no value in the property list";
        return std::nullopt;
    }
    PlistValue value;
    if (!readValue(root, value, 0, reason)) {
        if (error) *error = reason;
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<uint8_t>> PlistReader::decodeBase64(std::string_view text)
{
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    // `bits` collects six bits per digit, and only its lowest `bitCount` bits are still waiting
    // for output; older ones drift off the top harmlessly because the type is unsigned.
    uint32_t bits = 0;
    int bitCount = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int digit = base64Digit(c);
        // Nothing but padding and white space may follow the first '='.
        if (digit < 0 || padding) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(digit);
        bitCount += 6;
        // For "TWE=", T and W (19, 22) make 12 bits, 1238, and 1238 >> 4 gives 77, leaving 4 bits.
        // E (4) brings that to 10 bits and yields 97, leaving 2.
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>((bits >> bitCount) & 0xFFu));
        }
    }
    // A lone trailing digit carries fewer than 8 bits: the text was cut.
    if (bitCount >= 6) return std::nullopt;
    // Two or four leftover bits are dropped unchecked. The '=' signs aren't counted either, so
    // "TWE" decodes just like "TWE=".
    return out;
}

} // namespace engine
