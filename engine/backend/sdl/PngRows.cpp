/*
 * Decodes a PNG with libpng into one reused buffer and hands it to a callback band by band.
 * readPngRows opens the file, checks the signature and does the clean-up; readHeader settles the
 * size and the conversion to RGBA, and readBands then pulls the rows. The two must run in that
 * order on the same Reading, whose message carries the error text back to the caller.
 */
#include "engine/backend/sdl/PngRows.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace engine {
namespace {

// Passed to libpng as its error pointer, so it must stay in place until the read struct is
// destroyed.
struct Reading {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[160] = {};
};

void onError(png_structp png, png_const_charp text) {
    auto* r = static_cast<Reading*>(png_get_error_ptr(png));
    std::snprintf(r->message, sizeof r->message, "%s", text ? text : "unreadable");
    // libpng requires that an error handler does not return; the jump lands in whichever of
    // readHeader or readBands set the jump point last.
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

/// The header, with the transforms that give 8-bit RGBA. Only plain data lives in this frame and
/// in readBands, so libpng's long jump out of an error skips no destructor.
bool readHeader(Reading& r, int& width, int& height, bool& interlaced) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_init_io(r.png, r.file);
    png_read_info(r.png, r.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(r.png, r.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        std::snprintf(r.message, sizeof r.message, "size %ux%u", static_cast<unsigned>(w),
                      static_cast<unsigned>(h));
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    interlaced = interlace != PNG_INTERLACE_NONE;
    if (depth == 16) png_set_strip_16(r.png);
    if (colour == PNG_COLOR_TYPE_PALETTE || depth < 8) png_set_expand(r.png);
    if (png_get_valid(r.png, r.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(r.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
    // Opaque pictures get an alpha of 255 after each RGB triple; those with a tRNS chunk already
    // gained their alpha above.
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS))
        png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(r.png, r.info);
    // The band buffer is sized at 4 bytes a pixel, so any other row size would make png_read_row
    // overrun or underfill its rows.
    if (png_get_rowbytes(r.png, r.info) != static_cast<size_t>(width) * 4) {
        std::snprintf(r.message, sizeof r.message, "rows of an unexpected size");
        return false;
    }
    return true;
}

/// Reads the rows into `band` (bandRows rows of the picture's width); false on a damaged file.
/// `stopped` turns true when the receiver asked to stop.
bool readBands(Reading& r, int width, int height, int bandRows, uint8_t* band, const PngBand& receive,
               bool& stopped) {
    // Set again because the jump point made in readHeader died when that function returned.
    if (setjmp(png_jmpbuf(r.png))) return false;
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; y += bandRows) {
        // The last band may be short: 10 rows in bands of 4 arrive as 4, 4 and 2.
        int rows = height - y < bandRows ? height - y : bandRows;
        for (int i = 0; i < rows; ++i) png_read_row(r.png, band + stride * static_cast<size_t>(i), nullptr);
        if (!receive(y, rows, band)) {
            stopped = true;
            return true;
        }
    }
    return true;
}

}  // namespace

PngRowsResult readPngRows(const std::string& path, int bandRows, int& width, int& height, const PngBand& band,
                          std::string& error) {
    Reading r;
    r.file = std::fopen(path.c_str(), "rb");
    if (!r.file) {
        error = "cannot be opened";
        return PngRowsResult::kBroken;
    }
    unsigned char signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, r.file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        std::fclose(r.file);
        error = "not a PNG file";
        return PngRowsResult::kBroken;
    }
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onError, onWarning);
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    PngRowsResult result = PngRowsResult::kBroken;
    bool interlaced = false;
    if (r.info) {
        // The 8 signature bytes are already consumed from the file, so libpng must be told not to
        // expect them.
        png_set_sig_bytes(r.png, sizeof signature);
        if (!readHeader(r, width, height, interlaced)) {
            error = r.message;
        } else if (interlaced) {
            result = PngRowsResult::kInterlaced;
        } else {
            int rows = bandRows > 0 ? bandRows : 1;
            // Lives in this frame, outside the ones a jump cuts short, so it is still freed
            // normally after an error in readBands.
            std::vector<uint8_t> buffer(static_cast<size_t>(width) * 4 * static_cast<size_t>(rows));
            bool stopped = false;
            if (!readBands(r, width, height, rows, buffer.data(), band, stopped))
                error = r.message;
            else
                result = stopped ? PngRowsResult::kStopped : PngRowsResult::kRead;
        }
    } else {
        error = "out of memory";
    }
    png_destroy_read_struct(r.png ? &r.png : nullptr, r.info ? &r.info : nullptr, nullptr);
    std::fclose(r.file);
    return result;
}

}  // namespace engine
