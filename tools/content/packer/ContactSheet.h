#pragma once
// A contact sheet: every frame of an atlas on a checkerboard with its name under it.
#include <string>
#include <vector>

#include "Atlas.h"
#include "Image.h"

namespace packer {

/// A TrueType (or collection) font for drawing labels, read once.
class LabelFont {
public:
    /// False (with a message) when the font file cannot be read or parsed.
    bool load(const std::string& path, std::string& error);
    /// Draws UTF-8 text with its baseline at (x, y), `px` pixels high, in one colour.
    void draw(Image& dst, const std::string& text, int x, int y, float px, uint32_t rgb) const;
    /// Width in pixels of the text at that height.
    int measure(const std::string& text, float px) const;

private:
    std::vector<unsigned char> _data;
    int _offset = 0;
};

/// Lays the frames out in a grid of thumbnails (scaled down to fit, never up), titled with
/// the atlas name.
Image contactSheet(const std::string& title, const std::vector<FrameInput>& frames, const LabelFont& font);

}  // namespace packer
