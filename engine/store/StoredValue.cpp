/*
 * Turns typed settings into a text with a kind tag and reads them back as any of the numeric types
 * or a boolean. The factories choose both parts, the getters pick a parser by kind where the text
 * alone would mislead, and the two name functions carry the kind to and from the store's type
 * column.
 */
#include "engine/store/StoredValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Value.h"

namespace engine {
namespace {

// Digits are the fewest that read back for Real itself: 0.1f gives "0.1", while widened to double
// first it would give "0.10000000149011612".
template <class Real>
std::string shortestText(Real v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

bool isReal(StoredKind k) { return k == StoredKind::kFloat || k == StoredKind::kDouble; }

}  // namespace

StoredValue StoredValue::ofInteger(int v) { return {StoredKind::kInteger, std::to_string(v)}; }
StoredValue StoredValue::ofBool(bool v) { return {StoredKind::kBool, v ? "true" : "false"}; }
StoredValue StoredValue::ofString(std::string v) { return {StoredKind::kString, std::move(v)}; }
StoredValue StoredValue::ofFloat(float v) { return {StoredKind::kFloat, shortestText(v)}; }
StoredValue StoredValue::ofDouble(double v) { return {StoredKind::kDouble, shortestText(v)}; }

bool StoredValue::asBool() const { return Value(text).asBool(); }

int StoredValue::asInteger() const {
    if (kind == StoredKind::kBool) return asBool() ? 1 : 0;
    // A real's text may carry an exponent: 1e10 is kept as "1e+10", which an atoi-style read would
    // cut to 1. Through double it reaches the upper bound instead.
    if (isReal(kind)) {
        // Cut toward zero, and held within int like a decimal text is.
        double d = std::strtod(text.c_str(), nullptr);
        // NaN fails both comparisons below, and casting it to int is undefined.
        if (std::isnan(d)) return 0;
        if (d >= 2147483647.0) return 2147483647;
        if (d <= -2147483648.0) return -2147483647 - 1;
        return static_cast<int>(d);
    }
    return Value(text).asInt();
}

double StoredValue::asDouble() const {
    if (kind == StoredKind::kBool) return asBool() ? 1.0 : 0.0;
    return Value(text).asDouble();
}

float StoredValue::asFloat() const {
    // A float reads back from its own shortest text exactly only when parsed as a float.
    if (kind == StoredKind::kFloat) return std::strtof(text.c_str(), nullptr);
    return static_cast<float>(asDouble());
}

// StoreDatabase::write binds this pointer as SQLITE_STATIC, so it must outlive the statement's use
// of it: return literals only.
const char* storedKindName(StoredKind kind) {
    switch (kind) {
        case StoredKind::kInteger:
            return "integer";
        case StoredKind::kBool:
            return "bool";
        case StoredKind::kFloat:
            return "float";
        case StoredKind::kDouble:
            return "double";
        case StoredKind::kString:
            break;
    }
    return "string";
}

// The match is exact and case-sensitive; respelling a name makes rows already stored under it load
// as strings.
StoredKind storedKindFromName(std::string_view name) {
    if (name == "integer") return StoredKind::kInteger;
    if (name == "bool") return StoredKind::kBool;
    if (name == "float") return StoredKind::kFloat;
    if (name == "double") return StoredKind::kDouble;
    return StoredKind::kString;
}

}  // namespace engine
