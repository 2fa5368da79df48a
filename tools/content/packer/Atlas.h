#pragma once
// Packing frames into one atlas picture and writing the plist the engine reads.
#include <string>
#include <vector>

#include "Image.h"

namespace packer {

/// One frame to pack: its picture at 2 pixels a point and its logical size in points.
struct FrameInput {
    std::string name;
    Image image;
    double widthPt = 0;
    double heightPt = 0;
    bool extrude = false;  ///< repeat the border pixels once outwards (tiles that join edge to edge)
};

/// Where a frame landed in the atlas, in pixels.
struct Placement {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct Atlas {
    Image image;
    std::vector<Placement> placements;  ///< in the order of the inputs
};

/// Transparent pixels left between the extruded borders of neighbouring frames.
constexpr int kPadding = 2;
/// The largest atlas side the engine accepts.
constexpr int kMaxSide = 4096;

/// Packs the frames into the smallest power-of-two page that holds them (ties go to the more
/// square one), then trims the picture to the area its frames and their margins use. False,
/// with a message, when they do not fit into kMaxSide x kMaxSide.
bool packAtlas(const std::vector<FrameInput>& frames, Atlas& out, std::string& error);

/// The atlas plist: every frame's rectangle, logical size and zero offset; the picture's name,
/// size and scale.
std::string atlasPlist(const std::vector<FrameInput>& frames, const Atlas& atlas,
                       const std::string& textureFileName, double scale);

}  // namespace packer
