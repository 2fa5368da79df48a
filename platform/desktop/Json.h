#pragma once
/// A small JSON value for the state dump: objects keep their keys in the order they were set.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace desktop {

class Json {
public:
    using Object = std::vector<std::pair<std::string, Json>>;
    using Array = std::vector<Json>;

    Json() = default;  ///< null
    Json(bool b) : _v(b) {}
    Json(int i) : _v(static_cast<int64_t>(i)) {}
    Json(int64_t i) : _v(i) {}
    Json(double d) : _v(d) {}
    Json(const char* s) : _v(std::string(s)) {}
    Json(std::string s) : _v(std::move(s)) {}
    static Json object() {
        Json j;
        j._v = Object{};
        return j;
    }
    static Json array() {
        Json j;
        j._v = Array{};
        return j;
    }

    /// Sets a key of an object (replacing an existing one in place).
    Json& set(const std::string& key, Json value);
    /// Appends to an array.
    Json& push(Json value);

    /// Text with two-space indentation; strings are UTF-8 with control characters escaped.
    std::string dump() const;

private:
    void write(std::string& out, int indent) const;
    std::variant<std::monostate, bool, int64_t, double, std::string, Object, Array> _v;
};

}  // namespace desktop
