#pragma once
/// Reads a PNG file a band of rows at a time, as 8-bit RGBA, so that a large picture never needs
/// a whole decoded copy beside the texture it goes into.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// Receives rows [y, y + rows) of the picture, `rows` x width RGBA pixels of 4 bytes, row after
/// row with no gap; false stops the reading.
using PngBand = std::function<bool(int y, int rows, const uint8_t* rgba)>;

/// The outcome of readPngRows.
enum class PngRowsResult {
    kRead,        ///< every row went to the band
    kInterlaced,  ///< an interlaced file (its rows come in several passes): nothing was read
    kBroken,      ///< the file is missing, not a PNG or damaged; `error` says why
    kStopped,     ///< the band returned false
};

/// Reads the picture at `path`, `bandRows` rows at a time; `width` and `height` get its size
/// once the header is read.
PngRowsResult readPngRows(const std::string& path, int bandRows, int& width, int& height, const PngBand& band,
                          std::string& error);

}  // namespace engine
