/*
 * Converts property-list XML into Value trees and back. For reading, pugixml parses the text and
 * PlistReader then walks the elements recursively; a failure passes up through the levels as an
 * empty optional, and the first problem met becomes the result's error, with the source name and,
 * where known, the line. Writing walks a Value tree recursively and escapes text on the way out.
 * Files are found and loaded through FileUtils, then take the same path as a string in memory.
 */
#include "engine/core/Plist.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <pugixml.hpp>

#include "engine/core/FileUtils.h"

namespace engine {
namespace {

// Deeper nesting than any game file has; the limit keeps a hostile file from exhausting the
// stack while it is turned into values (and while those values are destroyed).
constexpr int kMaxDepth = 256;

/// Turns a pugixml document into values, remembering the first problem and where it was.
class PlistReader {
public:
    PlistReader(const std::string& text, const std::string& name) : _text(text), _name(name) {}

    // The plist wrapper is optional: without it, the document element is itself read as the value.
    // Values are built while doc is alive, since the nodes and their names belong to it.
    PlistResult read() {
        pugi::xml_document doc;
        // Whitespace-only text is kept so that <string> </string> reads as a blank, not "".
        pugi::xml_parse_result parsed =
            doc.load_buffer(_text.data(), _text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
        // A parse failure comes with a byte offset rather than a node, so its message is built
        // directly and does not pass through _error.
        if (!parsed) return failAtOffset(parsed.offset, parsed.description());

        pugi::xml_node top = doc.document_element();
        if (!top) return failAtOffset(0, "no plist element");
        pugi::xml_node valueNode = top;
        if (std::string_view(top.name()) == "plist") {
            valueNode = firstElement(top);
            if (!valueNode) return failAt(top, "<plist> holds no value");
            if (!checkOnlyBlanksAfter(valueNode)) return fail();
        }
        std::optional<Value> root = readValue(valueNode, 0);
        if (!root) return fail();
        return {std::move(*root), {}};
    }

private:
    // Steps over the blank text nodes that the parser was told to keep, and returns a null node
    // when there is no child element.
    static pugi::xml_node firstElement(pugi::xml_node parent) {
        for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
            if (n.type() == pugi::node_element) return n;
        return {};
    }

    // Bytes are taken as unsigned char because std::isspace() is undefined for negative values
    // other than EOF, which UTF-8 bytes can become where char is signed. An empty string counts as
    // blank.
    static bool isBlank(std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
    }

    static std::string_view trim(std::string_view s) {
        size_t b = 0, e = s.size();
        while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
        return s.substr(b, e - b);
    }

    // Whitespace after the value is normal layout. A second element or real text is refused,
    // because it would otherwise be dropped without a word.
    bool checkOnlyBlanksAfter(pugi::xml_node valueNode) {
        for (pugi::xml_node n = valueNode.next_sibling(); n; n = n.next_sibling()) {
            if (n.type() == pugi::node_element) {
                setError(n, "<plist> holds more than one value");
                return false;
            }
            if (!isBlank(n.value())) {
                setError(n, "unexpected text in <plist>");
                return false;
            }
        }
        return true;
    }

    /// The element's text: all text and CDATA children joined; a child element is an error.
    std::optional<std::string> textOf(pugi::xml_node node) {
        std::string out;
        for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
                // Text arrives in pieces when CDATA sits beside ordinary text: ab followed by a
                // CDATA section holding cd gives abcd. An element without children gives an empty
                // string, which is a success and differs from returning nothing.
                out += n.value();
            } else if (n.type() == pugi::node_element) {
                setError(n, "<" + std::string(n.name()) + "> inside <" + node.name() + ">");
                return std::nullopt;
            }
        }
        return out;
    }

    // Picks the reader by tag name; dicts and arrays call back here for their children with depth
    // + 1. Each path that returns nothing has recorded an error first, so callers only need to
    // pass the failure up.
    std::optional<Value> readValue(pugi::xml_node node, int depth) {
        // The root is at depth 0, so a value at depth 256 is still read and one at 257 is refused
        // before it can recurse further.
        if (depth > kMaxDepth) {
            setError(node, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
            return std::nullopt;
        }
        std::string_view tag = node.name();
        if (tag == "dict") return readDict(node, depth);
        if (tag == "array") return readArray(node, depth);
        if (tag == "true" || tag == "false") {
            // An opening and closing pair with only whitespace between them is accepted like the
            // self-closing form.
            for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
                if (n.type() == pugi::node_element || !isBlank(n.value())) {
                    setError(node, "<" + std::string(tag) + "/> holds content");
                    return std::nullopt;
                }
            }
            return Value(tag == "true");
        }
        // The remaining tags hold plain text, so a child element is reported here even before an
        // unknown tag name is.
        std::optional<std::string> text = textOf(node);
        if (!text) return std::nullopt;
        // Surrounding whitespace is part of a string's value, so it is not trimmed as it is for
        // dates and numbers.
        if (tag == "string") return Value(std::move(*text));
        // Dates and data stay text: neither the date format nor the base64 letters are checked or
        // decoded here.
        if (tag == "date") return Value(trim(*text));
        if (tag == "data") {
            // Base64 is often wrapped over lines; the value is the letters without the layout.
            std::string compact;
            for (char c : *text)
                if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
            return Value(std::move(compact));
        }
        if (tag == "integer") return readInteger(node, trim(*text));
        if (tag == "real") return readReal(node, trim(*text));
        setError(node, "unknown element <" + std::string(tag) + ">");
        return std::nullopt;
    }

    std::optional<Value> readInteger(pugi::xml_node node, std::string_view s) {
        std::string_view digits = s;
        // std::from_chars() accepts a minus sign but not a plus, so +42 has to lose its sign
        // first.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        int64_t v = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // The number must use up the whole text: 12abc stops after 12 and is refused as not a
        // number. 9223372036854775808 is one more than int64_t can hold and is reported as out of
        // range.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            const char* why = ec == std::errc::result_out_of_range ? "out of range" : "not a number";
            setError(node, "<integer> holds '" + std::string(s) + "', " + why);
            return std::nullopt;
        }
        return Value(v);
    }

    std::optional<Value> readReal(pugi::xml_node node, std::string_view s) {
        // std::strtod() needs a terminated string, which a view into the trimmed text does not
        // promise.
        std::string owned(s);
        char* end = nullptr;
        // std::strtod() sets errno on a range error but does not clear it on success, so a
        // leftover ERANGE would make the plain text inf look like an overflow.
        errno = 0;
        double v = owned.empty() ? 0.0 : std::strtod(owned.c_str(), &end);
        // Underflow to a tiny number is fine; only a number too large for a double is refused.
        bool overflow = errno == ERANGE && std::isinf(v);
        // For empty text end is still null, so emptiness is tested first. 1e400 overflows and is
        // refused, while inf sets no range error and is accepted, so the infinities that
        // realText() writes can be read back.
        if (owned.empty() || end != owned.c_str() + owned.size() || overflow) {
            const char* why = overflow ? "out of range" : "not a number";
            setError(node, "<real> holds '" + owned + "', " + why);
            return std::nullopt;
        }
        return Value(v);
    }

    // The optional key holds a name that is waiting for its value. An ordinary element takes the
    // waiting key and becomes its value; a second key element, or the end of the dict, while one
    // is still waiting is an error.
    std::optional<Value> readDict(pugi::xml_node node, int depth) {
        RefPtr<Dict> dict = Dict::create();
        std::optional<std::string> key;
        pugi::xml_node keyNode;
        for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element) {
                if (!isBlank(n.value())) {
                    setError(n, "unexpected text in <dict>");
                    return std::nullopt;
                }
                continue;
            }
            if (std::string_view(n.name()) == "key") {
                if (key) {
                    setError(n, "key '" + *key + "' has no value");
                    return std::nullopt;
                }
                // An empty key element gives an empty string, not nothing, so it still counts as a
                // waiting key.
                key = textOf(n);
                if (!key) return std::nullopt;
                // Kept so that a key left over after the loop is reported at its own line.
                keyNode = n;
                continue;
            }
            if (!key) {
                setError(n, "<" + std::string(n.name()) + "> in <dict> without a <key>");
                return std::nullopt;
            }
            std::optional<Value> v = readValue(n, depth + 1);
            if (!v) return std::nullopt;
            dict->set(*key, std::move(*v));
            // Marks the key as used; otherwise the next key element would be reported as following
            // a key with no value.
            key.reset();
        }
        if (key) {
            setError(keyNode, "key '" + *key + "' has no value");
            return std::nullopt;
        }
        return Value(dict);
    }

    // Each child element is an item, in document order. A stray key element gets no special
    // treatment and fails in readValue() as an unknown element.
    std::optional<Value> readArray(pugi::xml_node node, int depth) {
        RefPtr<Array> array = Array::create();
        for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element) {
                if (!isBlank(n.value())) {
                    setError(n, "unexpected text in <array>");
                    return std::nullopt;
                }
                continue;
            }
            std::optional<Value> v = readValue(n, depth + 1);
            if (!v) return std::nullopt;
            array->push(std::move(*v));
        }
        return Value(array);
    }

    int lineAt(ptrdiff_t offset) const {
        if (offset < 0) return 0;
        size_t end = std::min(static_cast<size_t>(offset), _text.size());
        return 1 +
               static_cast<int>(std::count(_text.begin(), _text.begin() + static_cast<ptrdiff_t>(end), '\n'));
    }

    std::string place(ptrdiff_t offset) const {
        int line = lineAt(offset);
        return line > 0 ? _name + ": line " + std::to_string(line) + ": " : _name + ": ";
    }

    // The first message wins, so an outer level cannot replace the more exact one from the element
    // that failed.
    void setError(pugi::xml_node node, const std::string& message) {
        if (_error.empty()) _error = place(node.offset_debug()) + message;
    }

    PlistResult failAtOffset(ptrdiff_t offset, const std::string& message) {
        return {Value(), place(offset) + message};
    }

    PlistResult failAt(pugi::xml_node node, const std::string& message) {
        setError(node, message);
        return fail();
    }

    PlistResult fail() { return {Value(), _error.empty() ? _name + ": unreadable plist" : _error}; }

    // These are references, so the caller's strings must outlive the reader; readPlistString()
    // creates and uses it within one expression.
    const std::string& _text;
    const std::string& _name;
    std::string _error;
};

// Bytes are read as unsigned so that the UTF-8 bytes from 0x80 up pass through unchanged. As
// negative chars they would fall below 0x20 and be written as character references.
void appendEscaped(std::string& out, const std::string& text) {
    for (unsigned char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\0':
                break;  // XML cannot hold a NUL at all
            default:
                // Control characters (and a carriage return, which readers fold into a newline)
                // go as character references so the text reads back unchanged.
                if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
                    out += "&#" + std::to_string(c) + ";";
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
}

// std::to_chars() gives the shortest text that reads back as the same double, whatever the locale:
// 0.1 gives 0.1 and 2.0 gives 2. The real tag around it keeps that 2 from being read back as an
// integer.
std::string realText(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

// Appends whole lines, each starting with indent tabs. Containers recurse with indent + 1, so a
// dict at indent 0 has its keys and values one tab in.
void writeValue(std::string& out, const Value& v, int indent) {
    std::string pad(static_cast<size_t>(indent), '\t');
    switch (v.type()) {
        case Value::Type::kDict: {
            const Dict* d = v.asDict();
            if (d->empty()) {
                out += pad + "<dict/>\n";
                return;
            }
            out += pad + "<dict>\n";
            for (const auto& [key, item] : *d) {
                out += pad + "\t<key>";
                // Keys need escaping as much as values do: a bare less-than sign in a key would
                // start a new tag and break the document.
                appendEscaped(out, key);
                out += "</key>\n";
                writeValue(out, item, indent + 1);
            }
            out += pad + "</dict>\n";
            return;
        }
        case Value::Type::kArray: {
            const Array* a = v.asArray();
            if (a->empty()) {
                out += pad + "<array/>\n";
                return;
            }
            out += pad + "<array>\n";
            for (const Value& item : *a) writeValue(out, item, indent + 1);
            out += pad + "</array>\n";
            return;
        }
        case Value::Type::kInteger:
            out += pad + "<integer>" + std::to_string(v.asInt64()) + "</integer>\n";
            return;
        case Value::Type::kReal:
            out += pad + "<real>" + realText(v.asDouble()) + "</real>\n";
            return;
        case Value::Type::kBool:
            out += pad + (v.asBool() ? "<true/>\n" : "<false/>\n");
            return;
        case Value::Type::kString:
        case Value::Type::kNull:  // a plist has no null; it is written as an empty string
            out += pad + "<string>";
            appendEscaped(out, v.asString());
            out += "</string>\n";
            return;
    }
}

}  // namespace

PlistResult readPlistString(const std::string& text, const std::string& name) {
    return PlistReader(text, name).read();
}

// The resolved path is used for reading, while messages keep the path as the caller gave it. An
// empty path is reported as not found, because fullPath() returns nothing for it.
PlistResult readPlistFile(const std::string& path) {
    std::string full = FileUtils::fullPath(path);
    if (full.empty()) return {Value(), path + ": file not found"};
    std::optional<std::string> text = FileUtils::readFile(full);
    if (!text) return {Value(), path + ": cannot be read"};
    return readPlistString(*text, path);
}

// The root may be of any type, not just a dict. It is written at indent 0, level with the plist
// tags that read() later unwraps.
std::string writePlistString(const Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n";
    writeValue(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
