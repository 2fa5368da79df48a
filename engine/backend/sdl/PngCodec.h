#pragma once
/// PNG files of the kind the game's pictures are (8 bits a channel, RGB or RGBA, not
/// interlaced), read and written with libdeflate: several times faster than libpng with zlib,
/// which counts most for the title's atlas on the way to the first frame and for screenshots.
/// Every other file, and any file this reader finds the least fault with, is left to SDL2_image,
/// which then decodes it or says what is wrong with it.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

struct Image;

namespace png {

/// A new surface of the file's pixels, laid out as SDL2_image lays out the same file (RGBA32
/// or RGB24); null when the file is left to SDL2_image.
SDL_Surface* decode(const uint8_t* file, size_t size);

/// The PNG file of `image` (RGBA, 8 bits a channel).
std::vector<uint8_t> encode(const Image& image);

}  // namespace png
}  // namespace engine
