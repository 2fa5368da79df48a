// Any bytes as a picture file: the fast PNG reader either leaves them to SDL2_image or decodes
// them within its surface, and whatever both readers decode, they decode alike. Random bytes
// seldom carry right checksums, so the first byte chooses what the rest is:
//   even: a file, its chunks' CRCs put right (the image data's own checksum is left as it is);
//   odd:  a width, a height, RGB or RGBA, then the filtered rows, made into a sound file.
#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/backend/sdl/PngCodec.h"

namespace {

using Bytes = std::vector<uint8_t>;

void putBe32(Bytes& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(Bytes& out, const char* type, const Bytes& body) {
    putBe32(out, static_cast<uint32_t>(body.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBe32(out, libdeflate_crc32(0, out.data() + start, body.size() + 4));
}

Bytes withRightCrcs(const uint8_t* data, size_t size) {
    Bytes file(data, data + size);
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t n = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 |
                     file[at + 3];
        if (n > file.size() - at - 12) break;
        uint32_t crc = libdeflate_crc32(0, &file[at + 4], n + 4);
        for (int i = 0; i < 4; ++i) file[at + 8 + n + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + n;
    }
    return file;
}

Bytes fromRows(const uint8_t* data, size_t size) {
    if (size < 3) return {};
    const uint32_t w = data[0] % 64 + 1, h = data[1] % 64 + 1;
    const bool alpha = data[2] & 1;
    const size_t stride = 1 + w * (alpha ? 4 : 3);
    Bytes rows(data + 3, data + size);
    rows.resize(stride * h);
    for (size_t y = 0; y < h; ++y) rows[y * stride] %= 5;  // a filter type for every row
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBe32(header, w);
    putBe32(header, h);
    header.insert(header.end(), {8, static_cast<uint8_t>(alpha ? 6 : 2), 0, 0, 0});
    chunk(out, "IHDR", header);
    libdeflate_compressor* c = libdeflate_alloc_compressor(1);
    Bytes packed(libdeflate_zlib_compress_bound(c, rows.size()));
    packed.resize(libdeflate_zlib_compress(c, rows.data(), rows.size(), packed.data(), packed.size()));
    libdeflate_free_compressor(c);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool rows = data[0] & 1;
    Bytes file = rows ? fromRows(data + 1, size - 1) : withRightCrcs(data + 1, size - 1);
    SDL_Surface* ours = engine::png::decode(file.data(), file.size());
    if (rows && file.size() > 0 && !ours) std::abort();  // a sound file of its kind must decode
    if (!ours) return 0;
    SDL_Surface* theirs = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (theirs) {
        if (theirs->w != ours->w || theirs->h != ours->h || theirs->format->format != ours->format->format)
            std::abort();
        const size_t rowBytes = static_cast<size_t>(ours->w) * ours->format->BytesPerPixel;
        for (int y = 0; y < ours->h; ++y)
            if (std::memcmp(static_cast<uint8_t*>(ours->pixels) + y * ours->pitch,
                            static_cast<uint8_t*>(theirs->pixels) + y * theirs->pitch, rowBytes) != 0)
                std::abort();
        SDL_FreeSurface(theirs);
    } else if (rows) {
        std::abort();  // SDL2_image refused a sound file
    }
    SDL_FreeSurface(ours);
    return 0;
}
