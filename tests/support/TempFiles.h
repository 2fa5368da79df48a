#pragma once
// A temporary folder removed with everything in it, and whole-file reads and writes, for tests
// that work on real files.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testfiles {

/// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "meowtown-test-XXXXXX").string();
        if (mkdtemp(tmpl.data())) _path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (_path.empty()) return;
        // Tests take permissions away; give them back so that everything can be removed. Links
        // are left alone: giving permissions through one would change the file it points to
        // (the broken-data tests link to the real data folder).
        for (auto it = std::filesystem::recursive_directory_iterator(_path, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_symlink(ec)) continue;
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

/// The whole file, or empty when it cannot be read.
inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeText(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testfiles
