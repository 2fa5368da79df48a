#pragma once
// The first bytes of a PNG of a given size: all the null renderer reads of a picture.
#include <filesystem>
#include <fstream>

inline void writePngHeader(const std::filesystem::path& path, int w, int h) {
    unsigned char b[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i) {
        b[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        b[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char*>(b), sizeof b);
}
