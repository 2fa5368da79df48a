#pragma once
// An RGBA picture in memory, loaded from and saved to PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace packer {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< width * height * 4 bytes, straight (not premultiplied) alpha

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Loads a PNG as RGBA; false (with a message in `error`) when it cannot be read.
bool loadPng(const std::string& path, Image& out, std::string& error);
/// Writes a PNG deterministically (same pixels, same bytes); false when it cannot be written.
bool savePng(const std::string& path, const Image& image);

/// Copies src into dst with its top-left at (x, y); pixels outside dst are skipped.
void blit(Image& dst, const Image& src, int x, int y);
/// Draws src scaled by `scale` (at most 1) with area averaging, blended over dst at (x, y).
void drawScaled(Image& dst, const Image& src, int x, int y, double scale);
/// Fills a rectangle with one colour (alpha blended).
void fillRect(Image& dst, int x, int y, int w, int h, uint32_t rgba);

}  // namespace packer
