/*
 * Moves pictures between PNG files and memory through stb, and draws into them. Pixels are stored
 * with straight alpha, but averaging and blending work on premultiplied colour, so the drawing
 * functions convert first and one shared blend step converts back. The drawing functions clip to
 * the destination, which lets callers pass positions partly outside it.
 */
#include "Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace packer {

bool loadPng(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The last argument makes stb deliver four channels whatever the file holds, so n, the file's
    // own count, is not used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return false;
    }
    out = Image(w, h);
    std::copy(data, data + static_cast<size_t>(w) * h * 4, out.rgba.begin());
    stbi_image_free(data);
    return true;
}

bool savePng(const std::string& path, const Image& image) {
    // This is a global of stb_image_write, so it also applies to later PNG writes in the process.
    stbi_write_png_compression_level = 9;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) !=
           0;
}

// Overwrites all four channels without blending, so transparent source pixels replace what was
// there.
void blit(Image& dst, const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            std::copy(src.at(sx, sy), src.at(sx, sy) + 4, dst.at(dx, dy));
        }
    }
}

namespace {

// Source-over blending onto a straight-alpha pixel. Half-transparent red (r = 127.5, a = 0.5) over
// opaque white gives oa = 1, red 255, and green and blue 127.5, rounded to 128.
void blendPixel(uint8_t* d, double r, double g, double b, double a) {
    // r, g, b premultiplied, 0..255; a 0..1
    double da = d[3] / 255.0;
    double oa = a + da * (1.0 - a);
    // Both pixels are fully transparent here, and the division by oa below would be by zero.
    if (oa <= 0.0) return;
    for (int c = 0; c < 3; ++c) {
        double s = (c == 0 ? r : c == 1 ? g : b);
        double v = (s + d[c] * da * (1.0 - a)) / oa;
        d[c] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
    d[3] = static_cast<uint8_t>(std::clamp(std::lround(oa * 255.0), 0L, 255L));
}

}  // namespace

// Each target pixel averages the block of source pixels it covers: at scale 0.5 the step is 2, so
// column 3 reads source columns 6 and 7.
void drawScaled(Image& dst, const Image& src, int x, int y, double scale) {
    scale = std::min(scale, 1.0);
    int w = std::max(1, static_cast<int>(std::floor(src.width * scale)));
    int h = std::max(1, static_cast<int>(std::floor(src.height * scale)));
    double step = 1.0 / scale;
    for (int dy = 0; dy < h; ++dy) {
        int y0 = static_cast<int>(dy * step);
        // The block is at least one row high, even when rounding makes both ends equal, and stops
        // at the source's last row.
        int y1 = std::min(src.height, std::max(y0 + 1, static_cast<int>((dy + 1) * step)));
        for (int dx = 0; dx < w; ++dx) {
            int x0 = static_cast<int>(dx * step);
            int x1 = std::min(src.width, std::max(x0 + 1, static_cast<int>((dx + 1) * step)));
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = src.at(sx, sy);
                    double pa = p[3] / 255.0;
                    // Weighting colour by alpha keeps the hidden colour of transparent pixels from
                    // bleeding into the edges.
                    r += p[0] * pa;
                    g += p[1] * pa;
                    b += p[2] * pa;
                    a += pa;
                    ++n;
                }
            }
            int tx = x + dx, ty = y + dy;
            if (n == 0 || tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
            // Dividing by the full count, transparent pixels included, gives partly covered blocks
            // a partial alpha.
            blendPixel(dst.at(tx, ty), r / n, g / n, b / n, a / n);
        }
    }
}

void fillRect(Image& dst, int x, int y, int w, int h, uint32_t rgba) {
    double a = (rgba & 0xff) / 255.0;
    // Colours are packed as 0xRRGGBBAA and premultiplied here once, as blendPixel expects.
    double r = ((rgba >> 24) & 0xff) * a, g = ((rgba >> 16) & 0xff) * a, b = ((rgba >> 8) & 0xff) * a;
    for (int yy = std::max(0, y); yy < std::min(dst.height, y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(dst.width, x + w); ++xx) {
            blendPixel(dst.at(xx, yy), r, g, b, a);
        }
    }
}

}  // namespace packer
