#pragma once
/// One value as the settings store keeps it: the text written to the file and the kind of
/// setter that wrote it. Reads of another kind convert the way the game's decimal texts do.
#include <string>
#include <string_view>

namespace engine {

enum class StoredKind { kInteger, kBool, kString, kFloat, kDouble };

struct StoredValue {
    StoredKind kind = StoredKind::kString;
    /// Integers as "%d", booleans as "true"/"false", reals in their shortest text that reads
    /// back to the same number, strings as given (any bytes, NULs included).
    std::string text;

    bool operator==(const StoredValue& o) const = default;

    static StoredValue ofInteger(int v);
    static StoredValue ofBool(bool v);
    static StoredValue ofString(std::string v);
    static StoredValue ofFloat(float v);
    static StoredValue ofDouble(double v);

    /// Conversions for typed gets. A boolean reads as 1 or 0; a real is cut toward zero; a
    /// string reads like `atoi`/`atof` (leading blanks, the longest number at the front, 0 when
    /// there is none). An integer read beyond int's range gives the nearer bound. As a boolean, "true"/"yes"
    /// (any case) and non-zero numbers are true.
    int asInteger() const;
    bool asBool() const;
    float asFloat() const;
    double asDouble() const;
};

/// The name kept in the store's type column, and back. An unknown name reads as a string.
const char* storedKindName(StoredKind kind);
StoredKind storedKindFromName(std::string_view name);

}  // namespace engine
