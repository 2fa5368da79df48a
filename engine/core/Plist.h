#pragma once
/// Reading XML property lists (dict, array, string, integer, real, true, false, date, data)
/// into `Value`s, keeping dictionary keys in file order.
#include <string>

#include "engine/core/Value.h"

namespace engine {

struct PlistResult {
    Value root;         ///< the top-level object; null on error
    std::string error;  ///< empty on success; otherwise names the file and the place
    bool ok() const { return error.empty(); }
};

/// Reads a plist file. A missing, unreadable or malformed file gives an error such as
/// "items.plist: line 12: <integer> holds 'x', not a number".
PlistResult readPlistFile(const std::string& path);

/// Reads a plist from text; `name` is used in error messages.
PlistResult readPlistString(const std::string& text, const std::string& name);

/// Writes a value as an XML plist (used by tools and tests).
std::string writePlistString(const Value& root);

}  // namespace engine
