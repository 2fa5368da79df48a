#pragma once
// Helpers for the SDL tests: temporary folders, generated pictures, and running the binary.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace sdltest {

/// A fresh folder removed with the object.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "meowtown-sdl-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        _path = mkdtemp(buf.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

/// Writes a PNG of w x h pixels whose colour at (x, y) (y down) is `colour(x, y)` as RGBA.
inline bool writePng(const std::string& path, int w, int h,
                     const std::function<SDL_Color(int, int)>& colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = colour(x, y);
            auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
        }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

inline std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// What a finished program said.
struct RunResult {
    int status = -1;
    std::string output;  ///< stdout and stderr together
};

/// Runs a shell command line, capturing its output.
inline RunResult run(const std::string& commandLine) {
    RunResult r;
    FILE* p = popen((commandLine + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

inline std::string binary() { return std::string(MEOWTOWN_BINARY_DIR) + "/meowtown"; }

/// A data folder for the binary: the real one when it has the items file, otherwise a small
/// one with the bundled font and an empty items dictionary.
inline std::string dataFolderIn(const TempDir& dir) {
    std::string real = std::string(MEOWTOWN_SOURCE_DIR) + "/data";
    if (std::filesystem::exists(real + "/items.plist")) return real;
    std::string d = dir.file("data");
    std::filesystem::create_directories(d);
    std::filesystem::create_directory_symlink(real + "/fonts", d + "/fonts");
    writeText(d + "/items.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict/></plist>\n");
    return d;
}

}  // namespace sdltest
