/*
 * Builds an ordered list of possible data folders, picks the first that is a directory, and
 * derives the search folders and the font file from that root. Lookups take error codes, so a
 * missing folder gives an empty result for the caller to test rather than an exception.
 */
#include "DataPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace desktop {

std::vector<std::string> dataRootCandidates(const std::string& explicitDir) {
    if (!explicitDir.empty()) return {explicitDir};
    std::vector<std::string> out;
    std::error_code ec;
    // The link names the binary itself, so the result does not depend on the working directory.
    // For /opt/bin/game the first candidate is /opt/bin/data; if the link cannot be read, both
    // binary-relative candidates are left out.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        out.push_back((exe.parent_path() / "data").string());
        // An installed binary in <prefix>/bin finds its data in <prefix>/share/meowtown,
        // wherever the prefix was chosen at install time.
        out.push_back((exe.parent_path().parent_path() / MEOWTOWN_DATA_SUBDIR).string());
    }
    out.push_back(std::string(MEOWTOWN_SOURCE_DIR) + "/data");
    out.push_back(MEOWTOWN_DATA_DIR);
    return out;
}

std::string findDataRoot(const std::vector<std::string>& candidates) {
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_directory(c, ec)) return c;
    }
    return {};
}

std::vector<std::string> searchPathsFor(const std::string& root) {
    return {root, root + "/images", root + "/sounds", root + "/fonts"};
}

std::string findFont(const std::string& root) {
    std::vector<std::string> fonts;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root + "/fonts", ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if ((ext == ".ttf" || ext == ".otf") && e.is_regular_file(ec)) fonts.push_back(e.path().string());
    }
    // Directory iteration has no defined order; sorting makes the choice repeatable, so a.otf wins
    // over b.ttf.
    std::sort(fonts.begin(), fonts.end());
    return fonts.empty() ? std::string() : fonts.front();
}

}  // namespace desktop
