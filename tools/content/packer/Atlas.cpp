/*
 * Packs separate pictures into one atlas page and writes the property list that tells where each
 * one lies. packAtlas tries page sizes from the smallest area up, lets stb_rect_pack lay out the
 * rectangles, then copies the pixels into a page cut to the space used. Placements are stored at
 * the index of their frame, and that index is the sole link between the two. atlasPlist must
 * therefore be given the same frames in the same order, after packing has succeeded.
 */
#include "Atlas.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

namespace packer {

namespace {

// The space kept free on each side of a frame. The extruded border needs one pixel of its own, on
// top of the padding.
int margin(const FrameInput& f) { return (f.extrude ? 1 : 0) + kPadding; }

bool tryPack(const std::vector<FrameInput>& frames, int w, int h, std::vector<stbrp_rect>& rects) {
    // One node per pixel of width lets stb_rect_pack place at full precision; with fewer it may
    // have to round widths or run out of nodes.
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    // Sizes are tried one after another with the same vector, so positions from a failed attempt
    // are wiped first.
    rects.assign(frames.size(), stbrp_rect{});
    for (size_t i = 0; i < frames.size(); ++i) {
        int m = margin(frames[i]);
        rects[i].id = static_cast<int>(i);
        rects[i].w = frames[i].image.width + 2 * m;
        rects[i].h = frames[i].image.height + 2 * m;
    }
    // stb_rect_pack returns 1 just when every rectangle found a place, so a partial layout counts
    // as a failure.
    return stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
}

// Repeats the frame's edge pixels one pixel outwards, so that filtered sampling at the edge meets
// the frame's own colour. The frame must already be in the page, with at least one free pixel
// around it.
void extrudeBorder(Image& dst, const Placement& p) {
    auto copyPixel = [&](int sx, int sy, int dx, int dy) {
        const uint8_t* s = dst.at(sx, sy);
        std::copy(s, s + 4, dst.at(dx, dy));
    };
    for (int x = 0; x < p.w; ++x) {
        copyPixel(p.x + x, p.y, p.x + x, p.y - 1);
        copyPixel(p.x + x, p.y + p.h - 1, p.x + x, p.y + p.h);
    }
    // Runs from -1 to h to take in the rows just added, which fills the corners. For a frame at
    // (5,5), pixel (5,4) was copied from (5,5) above and now goes on to (4,4).
    for (int y = -1; y <= p.h; ++y) {
        copyPixel(p.x, p.y + y, p.x - 1, p.y + y);
        copyPixel(p.x + p.w - 1, p.y + y, p.x + p.w, p.y + y);
    }
}

std::string num(double v) {
    // The format drops trailing zeros and keeps six significant digits, so 100.0 becomes 100 and
    // 0.5 stays 0.5.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

// Returns false and sets the error when no size is large enough, leaving the output untouched. An
// empty list succeeds with a 1 x 1 page.
bool packAtlas(const std::vector<FrameInput>& frames, Atlas& out, std::string& error) {
    std::vector<std::pair<int, int>> sizes;
    for (int w = 64; w <= kMaxSide; w *= 2) {
        for (int h = 64; h <= kMaxSide; h *= 2) {
            // Keeps pages at most twice as high as wide and at most four times as wide as high:
            // 256 x 64 is tried, 64 x 256 is not.
            if (w >= h / 2 && h >= w / 4) sizes.emplace_back(w, h);
        }
    }
    // Smallest area first, then the squarer page, then the wider one. 128 x 128 comes before 256 x
    // 64, and 128 x 64 before 64 x 128. The first layout that fits is taken, so this order decides
    // the result.
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        long aa = static_cast<long>(a.first) * a.second, ab = static_cast<long>(b.first) * b.second;
        if (aa != ab) return aa < ab;
        int sa = std::abs(a.first - a.second), sb = std::abs(b.first - b.second);
        if (sa != sb) return sa < sb;
        return a.first > b.first;
    });
    std::vector<stbrp_rect> rects;
    for (auto [w, h] : sizes) {
        if (!tryPack(frames, w, h, rects)) continue;
        // The page ends where its frames (with their margins) end: the rest of the power-of-two
        // page would be transparent pixels that cost memory in every renderer and draw nothing.
        int usedW = 1, usedH = 1;
        for (const stbrp_rect& r : rects) {
            usedW = std::max(usedW, r.x + r.w);
            usedH = std::max(usedH, r.y + r.h);
        }
        out.image = Image(usedW, usedH);
        out.placements.assign(frames.size(), Placement{});
        for (const stbrp_rect& r : rects) {
            const FrameInput& f = frames[static_cast<size_t>(r.id)];
            int m = margin(f);
            // The packed rectangle includes the margins, so the picture starts m pixels in. With a
            // margin of 2, a 14 x 14 rectangle at (0,0) holds a 10 x 10 picture at (2,2).
            Placement p{r.x + m, r.y + m, f.image.width, f.image.height};
            blit(out.image, f.image, p.x, p.y);
            // Has to follow the copy, because the border is read back from the page.
            if (f.extrude) extrudeBorder(out.image, p);
            out.placements[static_cast<size_t>(r.id)] = p;
        }
        return true;
    }
    error = "the frames do not fit into " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) +
            " pixels";
    return false;
}

std::string atlasPlist(const std::vector<FrameInput>& frames, const Atlas& atlas,
                       const std::string& textureFileName, double scale) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Placement& p = atlas.placements[i];
        // The frame rectangle is in page pixels while the source size is in points, so the two may
        // differ. Pictures are packed whole, which is why the offset is zero.
        o << "    <key>" << escapeXml(frames[i].name) << "</key>\n    <dict>\n"
          << "      <key>frame</key><string>{{" << p.x << "," << p.y << "},{" << p.w << "," << p.h
          << "}}</string>\n"
          << "      <key>sourceSize</key><string>{" << num(frames[i].widthPt) << ","
          << num(frames[i].heightPt) << "}</string>\n"
          << "      <key>offset</key><string>{0,0}</string>\n    </dict>\n";
    }
    o << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key><integer>1</integer>\n"
      << "    <key>textureFileName</key><string>" << escapeXml(textureFileName) << "</string>\n"
      << "    <key>size</key><string>{" << atlas.image.width << "," << atlas.image.height << "}</string>\n"
      << "    <key>scale</key><real>" << num(scale) << "</real>\n  </dict>\n</dict>\n</plist>\n";
    return o.str();
}

}  // namespace packer
