/*
 * Builds a tree of JSON values and prints it as indented text. set() and push() turn a value into
 * an object or array when needed, and dump() walks the tree through write(), which recurses into
 * members and elements. Object members print in the order their keys were first added.
 */
#include "Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace desktop {
namespace {
void writeString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}
}  // namespace

Json& Json::set(const std::string& key, Json value) {
    // Any other kind of value is discarded here, including the elements of an array.
    if (!std::holds_alternative<Object>(_v)) _v = Object{};
    auto& o = std::get<Object>(_v);
    // A repeated key replaces the value in place, so keys stay unique and keep their position.
    for (auto& [k, v] : o)
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    o.emplace_back(key, std::move(value));
    return *this;
}

Json& Json::push(Json value) {
    if (!std::holds_alternative<Array>(_v)) _v = Array{};
    std::get<Array>(_v).push_back(std::move(value));
    return *this;
}

std::string Json::dump() const {
    std::string out;
    write(out, 0);
    out += '\n';
    return out;
}

void Json::write(std::string& out, int indent) const {
    // Members sit two spaces deeper than the closing bracket: indent 2 gives 4 and 2 spaces. The
    // opening bracket gets no padding because it follows the key or padding already written.
    std::string pad(static_cast<size_t>(indent + 2), ' ');
    std::string closePad(static_cast<size_t>(indent), ' ');
    if (std::holds_alternative<std::monostate>(_v)) {
        out += "null";
    } else if (auto b = std::get_if<bool>(&_v)) {
        out += *b ? "true" : "false";
    } else if (auto i = std::get_if<int64_t>(&_v)) {
        out += std::to_string(*i);
    } else if (auto d = std::get_if<double>(&_v)) {
        // JSON has no form for NaN or infinity.
        if (!std::isfinite(*d)) {
            out += "null";
        } else {
            // The shortest text that reads back as the same number.
            char buf[32];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
            out.append(buf, ec == std::errc() ? end : buf);
        }
    } else if (auto s = std::get_if<std::string>(&_v)) {
        writeString(out, *s);
    } else if (auto o = std::get_if<Object>(&_v)) {
        if (o->empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (size_t k = 0; k < o->size(); ++k) {
            out += pad;
            writeString(out, (*o)[k].first);
            out += ": ";
            (*o)[k].second.write(out, indent + 2);
            // The last member gets no comma, as JSON forbids a trailing one.
            out += k + 1 < o->size() ? ",\n" : "\n";
        }
        out += closePad + "}";
    } else if (auto a = std::get_if<Array>(&_v)) {
        if (a->empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (size_t k = 0; k < a->size(); ++k) {
            out += pad;
            (*a)[k].write(out, indent + 2);
            out += k + 1 < a->size() ? ",\n" : "\n";
        }
        out += closePad + "]";
    }
}

}  // namespace desktop
