// Any bytes as a property list: the reader answers with a value or an error, never a crash,
// and what it read writes back into a list that reads again to the same value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlistResult read = engine::readPlistString(text, "fuzz.plist");
    if (!read.ok()) return 0;
    std::string written = engine::writePlistString(read.root);
    engine::PlistResult again = engine::readPlistString(written, "written.plist");
    if (!again.ok() || engine::writePlistString(again.root) != written) std::abort();
    return 0;
}
