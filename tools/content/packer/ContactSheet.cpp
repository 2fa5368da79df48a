/*
 * Draws a preview picture of an atlas's frames with their names. The layout code fills the sheet,
 * places each frame in a fixed-size cell, shrinks it to the thumbnail square and centres its label
 * below. Text goes through the font class, which keeps the file's bytes and sets up the
 * stb_truetype state again on each call, so load must succeed before measure or draw. Measuring
 * and drawing share the same decoding and rounding, which is what keeps labels centred.
 */
#include "ContactSheet.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace packer {

namespace {

constexpr int kColumns = 8;
constexpr int kThumb = 160;
constexpr int kCellW = 180;
// The 34 extra pixels hold the 4 above the thumbnail and the label, whose baseline lies 20 below
// it; the last 10 are left for descenders.
constexpr int kCellH = kThumb + 34;
constexpr int kTitleH = 48;

// Turns UTF-8 bytes into code points: the lead byte tells how many continuation bytes follow, and
// each adds six bits. The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 233, which is é. Nothing is
// validated, and a sequence cut off by the end of the string yields the bits read so far.
std::vector<int> decodeUtf8(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int cp = c, extra = 0;
        if (c >= 0xf0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xe0) {
            cp = c & 0x0f;
            extra = 2;
        } else if (c >= 0xc0) {
            cp = c & 0x1f;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3f);
        }
        out.push_back(cp);
    }
    return out;
}

}  // namespace

bool LabelFont::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // The bytes must stay in the object, because stb_truetype reads glyphs straight from this
    // buffer and makes no copy.
    _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Index 0 picks the first font of a collection; a negative offset means the data is no known
    // font format.
    _offset = stbtt_GetFontOffsetForIndex(_data.data(), 0);
    stbtt_fontinfo info;
    if (_offset < 0 || !stbtt_InitFont(&info, _data.data(), _offset)) {
        error = path + ": not a font";
        return false;
    }
    return true;
}

int LabelFont::measure(const std::string& text, float px) const {
    stbtt_fontinfo info;
    stbtt_InitFont(&info, _data.data(), _offset);
    float scale = stbtt_ScaleForPixelHeight(&info, px);
    int width = 0;
    for (int cp : decodeUtf8(text)) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &adv, &lsb);
        // Each advance is rounded on its own, exactly as draw moves its pen; rounding only the sum
        // would let the two drift apart.
        width += static_cast<int>(std::lround(adv * scale));
    }
    return width;
}

void LabelFont::draw(Image& dst, const std::string& text, int x, int y, float px, uint32_t rgb) const {
    stbtt_fontinfo info;
    stbtt_InitFont(&info, _data.data(), _offset);
    float scale = stbtt_ScaleForPixelHeight(&info, px);
    int pen = x;
    for (int cp : decodeUtf8(text)) {
        int adv = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &adv, &lsb);
        stbtt_GetCodepointBitmapBox(&info, cp, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        // A space has an empty box: it draws nothing but still moves the pen.
        if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph(static_cast<size_t>(w) * h);
            stbtt_MakeCodepointBitmap(&info, glyph.data(), w, h, w, scale, scale, cp);
            for (int gy = 0; gy < h; ++gy) {
                for (int gx = 0; gx < w; ++gx) {
                    int a = glyph[static_cast<size_t>(gy) * w + gx];
                    // Glyph coverage becomes the alpha byte, so 0x4a3326 at coverage 0x80 is
                    // filled as 0x4a332680 and edges blend smoothly.
                    if (a) fillRect(dst, pen + x0 + gx, y + y0 + gy, 1, 1, (rgb << 8) | a);
                }
            }
        }
        pen += static_cast<int>(std::lround(adv * scale));
    }
}

Image contactSheet(const std::string& title, const std::vector<FrameInput>& frames, const LabelFont& font) {
    // Rounds up, so 9 frames give (9 + 7) / 8 = 2 rows.
    int rows = static_cast<int>((frames.size() + kColumns - 1) / kColumns);
    Image sheet(kColumns * kCellW, kTitleH + std::max(1, rows) * kCellH);
    fillRect(sheet, 0, 0, sheet.width, sheet.height, 0xf4efe6ff);
    font.draw(sheet, title, 16, 34, 26.0f, 0x4a3326);
    for (size_t i = 0; i < frames.size(); ++i) {
        int cx = static_cast<int>(i % kColumns) * kCellW + (kCellW - kThumb) / 2;
        int cy = kTitleH + static_cast<int>(i / kColumns) * kCellH + 4;
        for (int ty = 0; ty < kThumb; ty += 10) {
            for (int tx = 0; tx < kThumb; tx += 10) {
                bool dark = ((tx / 10) + (ty / 10)) % 2 == 1;
                fillRect(sheet, cx + tx, cy + ty, 10, 10, dark ? 0xd8d2c8ff : 0xfbf8f2ff);
            }
        }
        const Image& img = frames[i].image;
        // A 320 x 200 picture gets min(1, 0.5, 0.8) = 0.5 and is drawn 160 x 100, 30 pixels down
        // in its square.
        double scale = std::min(
            1.0, std::min(static_cast<double>(kThumb) / img.width, static_cast<double>(kThumb) / img.height));
        int w = static_cast<int>(img.width * scale), h = static_cast<int>(img.height * scale);
        drawScaled(sheet, img, cx + (kThumb - w) / 2, cy + (kThumb - h) / 2, scale);
        std::string label = frames[i].name;
        // Long names shrink a pixel at a time from 15 to 9; one still too wide at 9 is drawn at
        // that size.
        float px = 15.0f;
        while (font.measure(label, px) > kCellW - 6 && px > 9.0f) px -= 1.0f;
        int lw = font.measure(label, px);
        font.draw(sheet, label, cx + (kThumb - lw) / 2, cy + kThumb + 20, px, 0x4a3326);
    }
    return sheet;
}

}  // namespace packer
