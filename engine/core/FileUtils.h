#pragma once
/// Finding game data files: names are looked up in the data search path (set once at start-up:
/// the data folder beside the binary, in the source tree, or where it was installed).
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace FileUtils {
/// Replaces the folders searched for data files, first match wins.
void setSearchPaths(std::vector<std::string> paths);
const std::vector<std::string>& searchPaths();
/// The full path of a data file, or empty when no search folder has it. Absolute paths and
/// paths that exist as given are returned unchanged.
std::string fullPath(const std::string& name);
/// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);
bool exists(const std::string& path);
}  // namespace FileUtils

}  // namespace engine
