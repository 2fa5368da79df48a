/*
 * Resolves data file names to paths and reads files whole. The search folders sit in one static
 * list, which setSearchPaths() replaces and fullPath() walks in order before trying the name as
 * given.
 */
#include "engine/core/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::FileUtils {
namespace {
std::vector<std::string>& paths() {
    static std::vector<std::string> p;
    return p;
}
}  // namespace

void setSearchPaths(std::vector<std::string> p) { paths() = std::move(p); }
const std::vector<std::string>& searchPaths() { return paths(); }

bool exists(const std::string& path) {
    // The error_code overload turns a failed lookup into false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string fullPath(const std::string& name) {
    if (name.empty()) return {};
    if (name.front() == '/') return exists(name) ? name : std::string();
    for (const auto& dir : paths()) {
        std::string candidate = dir + "/" + name;
        if (exists(candidate)) return candidate;
    }
    if (exists(name)) return name;
    return {};
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, not on in, so it comes back as an empty string rather
    // than as nothing.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace engine::FileUtils
