#include "engine/backend/sdl/PngCodec.h"

#include <SDL.h>
#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/backend/sdl/SdlRenderer.h"

namespace engine::png {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
/// libpng refuses wider or taller pictures by default; so does this reader.
constexpr uint32_t kMaxSide = 1000000;
/// More than deflate can make of each byte of its data.
constexpr size_t kMostInflation = 1100;
/// Bytes past the image data, so that a pixel's four-byte load at the end stays inside.
constexpr size_t kSpare = 4;
/// Compression of screenshots: libdeflate's quickest level still makes smaller files than
/// libpng's default, in a fraction of the time.
constexpr int kWriteLevel = 1;

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void putBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

bool isType(const uint8_t* chunk, const char* type) { return std::memcmp(chunk + 4, type, 4) == 0; }

/// The chunk at `p` (its length field) carries the right CRC.
bool crcHolds(const uint8_t* p, uint32_t length) {
    return libdeflate_crc32(0, p + 4, length + 4) == be32(p + 8 + length);
}

struct Decompressor {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~Decompressor() { libdeflate_free_decompressor(d); }
};

struct Compressor {
    libdeflate_compressor* c = libdeflate_alloc_compressor(kWriteLevel);
    ~Compressor() { libdeflate_free_compressor(c); }
};

#if defined(__SSE2__)
// A pixel's channels side by side in 16-bit lanes. Each filtered pixel depends on the one
// before it, so a row alone is a chain of dependent steps; rows are undone a few at a time,
// each a pixel behind the row above, so that their chains overlap.
constexpr int kRowsTogether = 4;

// Pixels are loaded and stored four bytes at a time whatever their size: for RGB the fourth is
// the next pixel's (or a spare byte past the data), which the next store puts right; a load of
// just what the row above stored is then one the processor forwards from its store.
[[gnu::always_inline]] inline __m128i loadPixel(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
}

[[gnu::always_inline]] inline __m128i absolute(__m128i x) {
    return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x));
}

[[gnu::always_inline]] inline __m128i pick(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

[[gnu::always_inline]] inline __m128i paethOf(__m128i a, __m128i b, __m128i c) {
    __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
    __m128i pc = absolute(_mm_add_epi16(pa, pb));
    pa = absolute(pa);
    pb = absolute(pb);
    __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
    return pick(_mm_cmpeq_epi16(smallest, pa), a, pick(_mm_cmpeq_epi16(smallest, pb), b, c));
}

struct RowState {
    uint8_t type = 0;
    const uint8_t* in = nullptr;
    uint8_t* out = nullptr;
    const uint8_t* prev = nullptr;
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();  ///< left and upper-left pixels
};

template <int Bpp>
[[gnu::always_inline]] inline void step(RowState& r, size_t i) {
    __m128i b = loadPixel(r.prev + i), x = loadPixel(r.in + i);
    switch (r.type) {
        case 1:
            x = _mm_add_epi16(x, r.a);
            break;
        case 2:
            x = _mm_add_epi16(x, b);
            break;
        case 3:
            x = _mm_add_epi16(x, _mm_srli_epi16(_mm_add_epi16(r.a, b), 1));
            break;
        case 4:
            x = _mm_add_epi16(x, paethOf(r.a, b, r.c));
            break;
        default:
            break;
    }
    r.a = _mm_and_si128(x, _mm_set1_epi16(0xff));
    r.c = b;
    uint32_t v = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(r.a, r.a)));
    std::memcpy(r.out + i, &v, 4);
}

/// Four rows at once, row k on pixel x - k: the row above has always done that pixel and the
/// one before it already.
template <int Bpp>
void undoFour(RowState (&rows)[kRowsTogether], size_t pixels) {
    static_assert(kRowsTogether == 4);
    RowState r0 = rows[0], r1 = rows[1], r2 = rows[2], r3 = rows[3];
    constexpr size_t B = Bpp;
    step<Bpp>(r0, 0);
    step<Bpp>(r0, B);
    step<Bpp>(r1, 0);
    step<Bpp>(r0, 2 * B);
    step<Bpp>(r1, B);
    step<Bpp>(r2, 0);
    for (size_t x = 3; x < pixels; ++x) {
        step<Bpp>(r0, x * B);
        step<Bpp>(r1, (x - 1) * B);
        step<Bpp>(r2, (x - 2) * B);
        step<Bpp>(r3, (x - 3) * B);
    }
    const size_t p = pixels;
    step<Bpp>(r1, (p - 1) * B);
    step<Bpp>(r2, (p - 2) * B);
    step<Bpp>(r3, (p - 3) * B);
    step<Bpp>(r2, (p - 1) * B);
    step<Bpp>(r3, (p - 2) * B);
    step<Bpp>(r3, (p - 1) * B);
}
#else
uint8_t paeth(uint8_t a, uint8_t b, uint8_t c) {
    int pa = std::abs(int(b) - int(c)), pb = std::abs(int(a) - int(c)),
        pc = std::abs(int(a) + int(b) - 2 * int(c));
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

/// Undoes one row's filter. `in` is the filtered row, `out` where its pixels go and `prev` the
/// row above, already undone (zeros for the first). `out` may lie below `in` in the same buffer
/// (each byte is read before any byte at or after it is written).
template <int Bpp>
bool unfilterRow(uint8_t type, const uint8_t* in, uint8_t* out, const uint8_t* prev, size_t n) {
    switch (type) {
        case 0:
            std::memmove(out, in, n);
            return true;
        case 1:
            for (size_t i = 0; i < Bpp; ++i) out[i] = in[i];
            for (size_t i = Bpp; i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + out[i - Bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + prev[i]);
            return true;
        case 3:
            for (size_t i = 0; i < Bpp; ++i) out[i] = static_cast<uint8_t>(in[i] + (prev[i] >> 1));
            for (size_t i = Bpp; i < n; ++i)
                out[i] = static_cast<uint8_t>(in[i] + ((int(out[i - Bpp]) + int(prev[i])) >> 1));
            return true;
        case 4:
            for (size_t i = 0; i < Bpp; ++i) out[i] = static_cast<uint8_t>(in[i] + prev[i]);
            for (size_t i = Bpp; i < n; ++i)
                out[i] = static_cast<uint8_t>(in[i] + paeth(out[i - Bpp], prev[i], prev[i - Bpp]));
            return true;
        default:
            return false;
    }
}
#endif

/// Undoes every row's filter in place: the rows, `h` of `n + 1` bytes (a filter byte first),
/// become `h` packed rows of `n` bytes at the start of `data`.
template <int Bpp>
bool unfilter(uint8_t* data, size_t n, uint32_t h) {
    std::unique_ptr<uint8_t[]> zeros(new uint8_t[n + kSpare]());
    const uint8_t* prev = zeros.get();
#if defined(__SSE2__)
    // Each row is undone one byte below where it lies (its filter byte's place), so that rows
    // undone together never write over another's data; each group then moves down to the
    // packed place while it is still in the cache.
    const size_t pixels = n / Bpp;
    for (size_t y = 0; y < h; y += kRowsTogether) {
        const int rows = static_cast<int>(std::min<size_t>(kRowsTogether, h - y));
        RowState r[kRowsTogether];
        for (int k = 0; k < rows; ++k) {
            uint8_t* row = data + (y + k) * (n + 1);
            r[k].type = row[0];  // read before the row's own pixels land on it
            if (r[k].type > 4) return false;
            r[k].in = row + 1;
            r[k].out = row;
            r[k].prev = k == 0 ? prev : r[k - 1].out;
        }
        if (rows == kRowsTogether && pixels >= kRowsTogether - 1)
            undoFour<Bpp>(r, pixels);
        else
            for (int k = 0; k < rows; ++k)
                for (size_t x = 0; x < pixels; ++x) step<Bpp>(r[k], x * Bpp);
        for (int k = 0; k < rows; ++k) std::memmove(data + (y + k) * n, r[k].out, n);
        prev = data + (y + rows - 1) * n;
    }
    return true;
#else
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* in = data + y * (n + 1);
        uint8_t* out = data + y * n;
        if (!unfilterRow<Bpp>(in[0], in + 1, out, prev, n)) return false;
        prev = out;
    }
    return true;
#endif
}

}  // namespace

SDL_Surface* decode(const uint8_t* file, size_t size) {
    if (size < 8 + 25 || std::memcmp(file, kSignature, 8) != 0) return nullptr;
    const uint8_t* ihdr = file + 8;
    if (be32(ihdr) != 13 || !isType(ihdr, "IHDR") || !crcHolds(ihdr, 13)) return nullptr;
    uint32_t w = be32(ihdr + 8), h = be32(ihdr + 12);
    uint8_t depth = ihdr[16], colour = ihdr[17], method = ihdr[18], filter = ihdr[19], interlace = ihdr[20];
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    if (depth != 8 || (colour != 2 && colour != 6) || method != 0 || filter != 0 || interlace != 0)
        return nullptr;
    const int bpp = colour == 6 ? 4 : 3;

    // The image data: one IDAT chunk read where it lies, several joined.
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    std::vector<uint8_t> joined;
    int runs = 0;
    bool inData = false, ended = false;
    for (size_t at = 8 + 25; !ended;) {
        if (size - at < 12) return nullptr;
        uint32_t length = be32(file + at);
        if (length > 0x7fffffffu || size - at - 12 < length) return nullptr;
        const uint8_t* chunk = file + at;
        bool critical = (chunk[4] & 0x20) == 0;
        if (isType(chunk, "IDAT")) {
            if (!inData && runs++ > 0) return nullptr;  // the IDAT chunks follow one another
            inData = true;
            if (!crcHolds(chunk, length)) return nullptr;
            if (!data) {
                data = chunk + 8;
                dataSize = length;
            } else {
                if (joined.empty()) joined.assign(data, data + dataSize);
                joined.insert(joined.end(), chunk + 8, chunk + 8 + length);
            }
        } else {
            inData = false;
            if (isType(chunk, "IEND")) {
                ended = true;
            } else if (critical && !isType(chunk, "PLTE")) {
                return nullptr;  // a chunk this reader does not know that matters to the picture
            } else if (colour == 2 && isType(chunk, "tRNS")) {
                return nullptr;  // a colour key: SDL2_image sets it on the surface
            }
        }
        at += 12 + length;
    }
    if (!data) return nullptr;
    if (!joined.empty()) {
        data = joined.data();
        dataSize = joined.size();
    }

    const size_t rowBytes = size_t(w) * bpp;
    const size_t filtered = (rowBytes + 1) * h;
    // Deflate packs at most 1032 bytes into one: a header promising more is not believed.
    if (filtered / kMostInflation > dataSize) return nullptr;
    auto* pixels = static_cast<uint8_t*>(SDL_malloc(filtered + kSpare));
    if (!pixels) return nullptr;
    Decompressor inflater;
    bool ok = inflater.d && libdeflate_zlib_decompress(inflater.d, data, dataSize, pixels, filtered,
                                                       nullptr) == LIBDEFLATE_SUCCESS;
    ok = ok && (bpp == 4 ? unfilter<4>(pixels, rowBytes, h) : unfilter<3>(pixels, rowBytes, h));
    SDL_Surface* surface =
        ok ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, int(w), int(h), bpp * 8, int(rowBytes),
                                                bpp == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24)
           : nullptr;
    if (!surface) {
        SDL_free(pixels);
        return nullptr;
    }
    // The surface owns the pixels from here (SDL_FreeSurface frees them with SDL_free).
    surface->flags &= ~SDL_PREALLOC;
    return surface;
}

std::vector<uint8_t> encode(const Image& image) {
    std::vector<uint8_t> out;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < size_t(image.width) * image.height)
        return out;
    const size_t w = size_t(image.width), h = size_t(image.height), rowBytes = w * 4;
    // Rows unfiltered: the game's frames have flat areas that deflate well as they are.
    std::vector<uint8_t> raw((rowBytes + 1) * h);
    for (size_t y = 0; y < h; ++y) {
        uint8_t* row = raw.data() + y * (rowBytes + 1);
        row[0] = 0;
        const uint32_t* px = image.pixels.data() + y * w;
        for (size_t x = 0; x < w; ++x) {
            // 0xRRGGBBAA as the bytes R, G, B, A.
            uint8_t* out = row + 1 + 4 * x;
            out[0] = static_cast<uint8_t>(px[x] >> 24);
            out[1] = static_cast<uint8_t>(px[x] >> 16);
            out[2] = static_cast<uint8_t>(px[x] >> 8);
            out[3] = static_cast<uint8_t>(px[x]);
        }
    }
    Compressor deflater;
    if (!deflater.c) return out;
    std::vector<uint8_t> packed(libdeflate_zlib_compress_bound(deflater.c, raw.size()));
    size_t n = libdeflate_zlib_compress(deflater.c, raw.data(), raw.size(), packed.data(), packed.size());
    if (n == 0 || n > 0x7fffffffu) return out;

    auto chunk = [&out](const char* type, const uint8_t* body, size_t length) {
        putBe32(out, static_cast<uint32_t>(length));
        size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), body, body + length);
        putBe32(out, libdeflate_crc32(0, out.data() + start, length + 4));
    };
    out.reserve(n + 64);
    out.assign(kSignature, kSignature + 8);
    uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
    header[8] = 8;  // bits a channel
    header[9] = 6;  // RGBA
    chunk("IHDR", header, sizeof header);
    chunk("IDAT", packed.data(), n);
    chunk("IEND", nullptr, 0);
    return out;
}

}  // namespace engine::png
