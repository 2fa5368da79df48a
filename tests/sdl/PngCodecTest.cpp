// The fast PNG reader and the screenshot writer: what the reader decodes is exactly what
// SDL2_image decodes from the same file, and whatever it is not sure of it leaves to SDL2_image.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/backend/sdl/PngCodec.h"
#include "engine/backend/sdl/SdlRenderer.h"

namespace {

using Bytes = std::vector<uint8_t>;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Wraps the raw surface so that SDL_FreeSurface releases it. A null result means the reader
// declined the file, which is what the fault tests below look for.
SurfacePtr ours(const Bytes& file) {
    return {engine::png::decode(file.data(), file.size()), SDL_FreeSurface};
}

// The final 1 makes SDL_image close the stream itself. The stream only borrows the bytes of
// `file`, so they must stay alive until the load returns.
SurfacePtr theirs(const Bytes& file) {
    return {IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1), SDL_FreeSurface};
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

/// Same size, same layout and the same bytes in every row.
::testing::AssertionResult samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    // A reader that gave no picture becomes a plain test failure here, before either pointer is
    // followed.
    if (!a || !b) return ::testing::AssertionFailure() << "a picture is missing";
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return ::testing::AssertionFailure()
               << a->w << "x" << a->h << " " << SDL_GetPixelFormatName(a->format->format) << " against "
               << b->w << "x" << b->h << " " << SDL_GetPixelFormatName(b->format->format);
    // Only the bytes that hold pixels are compared. A row's pitch may include padding, and the two
    // surfaces may have different pitches, so each row is found through its own.
    const size_t rowBytes = static_cast<size_t>(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch, rowBytes) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    return ::testing::AssertionSuccess();
}

/// A frame with smooth runs, hard edges and every alpha, so that a writer filters its rows in
/// every way.
engine::Image testFrame(int w, int h) {
    engine::Image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t r = static_cast<uint32_t>(x * 255 / w), g = static_cast<uint32_t>((x * y) % 251);
            // A checkerboard of cells 7 wide and 5 high gives the hard edges: odd cells are flat
            // 200, even ones take a value that depends on the row alone.
            uint32_t b = (x / 7 + y / 5) % 2 ? 200u : static_cast<uint32_t>((y * 37) % 256);
            // Alpha wraps at 256, so neighbouring pixels differ by one and colour under zero alpha
            // has to survive too.
            uint32_t a = static_cast<uint32_t>((x + 3 * y) % 256);
            img.pixels.push_back(r << 24 | g << 16 | b << 8 | a);
        }
    return img;
}

// --- files taken apart and put back together ------------------------------------------------

struct Chunk {
    std::string type;
    Bytes body;
};

uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Splits a well-formed PNG into its chunks, starting after the 8 byte signature. Lengths are taken
// at their word, so this is for files the encoder has just written. The CRCs are dropped, since
// fileOf computes new ones.
std::vector<Chunk> chunksOf(const Bytes& file) {
    std::vector<Chunk> out;
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t n = be32(&file[at]);
        out.push_back({std::string(file.begin() + at + 4, file.begin() + at + 8),
                       Bytes(file.begin() + at + 8, file.begin() + at + 8 + n)});
        // A chunk takes 4 bytes of length, 4 of type, its body and 4 of CRC. The 13 byte header
        // chunk at 8 therefore leads to the next one at 8 + 12 + 13 = 33.
        at += 12 + n;
    }
    return out;
}

// The inverse of chunksOf. Each chunk gets a CRC that matches its present body, so a chunk a test
// has edited is judged by its content and not turned away for a stale checksum.
Bytes fileOf(const std::vector<Chunk>& chunks) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Chunk& c : chunks) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(c.body.size() >> s));
        size_t start = out.size();
        out.insert(out.end(), c.type.begin(), c.type.end());
        out.insert(out.end(), c.body.begin(), c.body.end());
        // A PNG chunk's CRC covers the type and the body but not the length, hence the start after
        // the length and the 4 extra bytes.
        uint32_t crc = libdeflate_crc32(0, out.data() + start, c.body.size() + 4);
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(crc >> s));
    }
    return out;
}

/// The image data of `chunks` inflated into its rows, changed by `edit`, and deflated back
/// into one IDAT chunk.
void editRows(std::vector<Chunk>& chunks, const std::function<void(Bytes&)>& edit) {
    Bytes packed;
    size_t first = chunks.size();
    for (size_t i = 0; i < chunks.size(); ++i)
        if (chunks[i].type == "IDAT") {
            // One zlib stream may run across several IDAT chunks, so their bodies are joined in
            // order before inflating. The index of the first stays valid after the erase, because
            // no removed chunk lies before it.
            first = std::min(first, i);
            packed.insert(packed.end(), chunks[i].body.begin(), chunks[i].body.end());
        }
    ASSERT_LT(first, chunks.size());
    std::erase_if(chunks, [](const Chunk& c) { return c.type == "IDAT"; });
    auto* d = libdeflate_alloc_decompressor();
    // Room for 1 MiB of rows. The largest frame edited here, 300 x 200 RGBA, needs 200 * (1 +
    // 1200) = 240200 bytes; a much larger one would fail the assertion below.
    Bytes rows(1 << 20);
    size_t n = 0;
    ASSERT_EQ(libdeflate_zlib_decompress(d, packed.data(), packed.size(), rows.data(), rows.size(), &n),
              LIBDEFLATE_SUCCESS);
    libdeflate_free_decompressor(d);
    rows.resize(n);
    edit(rows);
    auto* z = libdeflate_alloc_compressor(6);
    // The buffer starts at the compressor's upper bound, so the compression cannot run out of
    // room, and is then cut to the length really written.
    packed.resize(libdeflate_zlib_compress_bound(z, rows.size()));
    packed.resize(libdeflate_zlib_compress(z, rows.data(), rows.size(), packed.data(), packed.size()));
    libdeflate_free_compressor(z);
    chunks.insert(chunks.begin() + static_cast<long>(first), Chunk{"IDAT", packed});
}

/// An RGBA file of ours (rows unfiltered, `width` pixels wide) made RGB.
void toRgb(std::vector<Chunk>& chunks, size_t width) {
    // Byte 9 of the header body is the colour type, where 2 means RGB without alpha.
    chunks[0].body[9] = 2;
    editRows(chunks, [width](Bytes& rows) {
        Bytes rgb;
        // Each source row is a filter byte and 4 bytes a pixel; the new one is filter 0 and the
        // first 3 of every 4. Dropping alpha this way is right only for unfiltered rows, since
        // filtered bytes are differences from neighbours.
        for (size_t at = 0; at < rows.size(); at += 1 + width * 4) {
            rgb.push_back(0);
            for (size_t x = 0; x < width; ++x)
                rgb.insert(rgb.end(), &rows[at + 1 + 4 * x], &rows[at + 4 + 4 * x]);
        }
        rows = rgb;
    });
}

TEST(PngCodec, ScreenshotsReadBackAsTheyWereWritten) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {480, 720}, {97, 13}}) {
        engine::Image frame = testFrame(w, h);
        Bytes file = engine::png::encode(frame);
        SurfacePtr read = theirs(file);
        ASSERT_TRUE(read) << w << "x" << h << ": " << IMG_GetError();
        // RGBA32 fixes the order of the bytes in memory as R, G, B, A on any machine, which the
        // byte reads below depend on.
        ASSERT_EQ(read->format->format, SDL_PIXELFORMAT_RGBA32);
        bool same = read->w == w && read->h == h;
        for (int y = 0; same && y < h; ++y)
            for (int x = 0; same && x < w; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(read->pixels) + y * read->pitch + x * 4;
                uint32_t want = frame.pixels[static_cast<size_t>(y) * w + x];
                same = (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]) == want;
            }
        EXPECT_TRUE(same) << w << "x" << h << ": another reader sees other pixels";
        // SDL_image's surface has just been checked against the frame, so it serves as the
        // reference for our own reader.
        EXPECT_TRUE(samePixels(ours(file).get(), read.get())) << w << "x" << h;
    }
    EXPECT_TRUE(engine::png::encode(engine::Image{}).empty()) << "no frame, no file";
}

/// Filters every row of unfiltered `rows` (`bpp` bytes a pixel), row y with filter y % 5.
void filterEveryWay(Bytes& rows, size_t width, size_t bpp) {
    const size_t n = width * bpp, stride = n + 1;
    // Predictions need the original neighbours, while `rows` is overwritten as the loop goes, so
    // they are read from this copy.
    const Bytes plain = rows;
    // Neighbours left of the first pixel or above the first row count as 0. For row 0, `y - 1`
    // wraps to size_t(-1), which is the value tested here.
    auto at = [&](size_t y, long i) -> int {
        return y == size_t(-1) || i < 0 ? 0 : plain[y * stride + 1 + i];
    };
    for (size_t y = 0; y * stride < rows.size(); ++y) {
        const uint8_t type = static_cast<uint8_t>(y % 5);
        rows[y * stride] = type;
        for (long i = 0; i < long(n); ++i) {
            int x = at(y, i), a = at(y, i - long(bpp)), b = at(y - 1, i), c = at(y - 1, i - long(bpp));
            int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // None, left, up, average and Paeth, in the order of their filter numbers. Paeth takes
            // the neighbour nearest to a + b - c, ties going to a, then b. With a = 10, b = 20, c
            // = 12, p is 18 and the distances are 8, 2 and 6, so it predicts 20.
            int predicted[5] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
            // The difference is kept modulo 256: a byte of 3 predicted as 10 is stored as 249.
            rows[y * stride + 1 + i] = static_cast<uint8_t>(x - predicted[type]);
        }
    }
}

TEST(PngCodec, DecodesEveryFilterAsSdlImageDoes) {
    // Widths below three pixels and heights not a multiple of four take the reader's other paths.
    for (auto [w, h] : {std::pair{1, 7}, {2, 5}, {3, 4}, {61, 23}, {300, 200}}) {
        for (bool alpha : {true, false}) {
            std::vector<Chunk> chunks = chunksOf(engine::png::encode(testFrame(w, h)));
            // This must come before the filtering, because toRgb needs unfiltered rows and the
            // filters need the final number of bytes a pixel.
            if (!alpha) toRgb(chunks, w);
            editRows(chunks, [&](Bytes& rows) { filterEveryWay(rows, size_t(w), alpha ? 4 : 3); });
            Bytes file = fileOf(chunks);
            SurfacePtr reference = theirs(file);
            ASSERT_TRUE(reference) << IMG_GetError();
            EXPECT_TRUE(samePixels(ours(file).get(), reference.get()))
                << w << "x" << h << (alpha ? " RGBA" : " RGB");
        }
    }
}

TEST(PngCodec, DecodesEveryPictureOfTheGameAsSdlImageDoes) {
    int count = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(MEOWTOWN_SOURCE_DIR) + "/data/images")) {
        if (e.path().extension() != ".png") continue;
        Bytes file = readFile(e.path().string());
        // A picture that either reader declines fails as well, so the fast reader has to handle
        // each PNG in the folder itself.
        EXPECT_TRUE(samePixels(ours(file).get(), theirs(file).get())) << e.path().filename();
        ++count;
    }
    // Without this, a folder with no PNG in it would pass.
    EXPECT_GT(count, 0);
}

TEST(PngCodec, LeavesOtherKindsAndEveryFaultToSdlImage) {
    const Bytes good = engine::png::encode(testFrame(40, 30));
    // If the untouched file were declined, each refusal expected below would prove nothing.
    ASSERT_TRUE(ours(good));
    struct Case {
        const char* what;
        std::function<void(std::vector<Chunk>&)> change;
    };
    // Makes an edit that sets one byte of the header body: 8 is the bit depth, 9 the colour type,
    // 10 the compression and 12 the interlacing.
    auto header = [](size_t at, uint8_t value) {
        return [at, value](std::vector<Chunk>& c) { c[0].body[at] = value; };
    };
    // The edits count on the encoder's order of chunks: the header at 0, the image data at 1 and
    // the end last. The 161 bytes of "rows too many" are exactly one more row, 1 + 40 * 4.
    const Case cases[] = {
        {"16 bits a channel", header(8, 16)},
        {"a palette", header(9, 3)},
        {"grey", header(9, 0)},
        {"interlaced", header(12, 1)},
        {"an unknown compression", header(10, 1)},
        {"no width", [](auto& c) { std::fill(c[0].body.begin(), c[0].body.begin() + 4, uint8_t(0)); }},
        {"a colour key on RGB",
         [](auto& c) {
             toRgb(c, 40);
             c.insert(c.begin() + 1, Chunk{"tRNS", {0, 1, 0, 2, 0, 3}});
         }},
        {"an unknown chunk that matters",
         [](auto& c) {
             // A capital first letter marks a chunk as critical, so a reader that does not know it
             // may not skip it.
             c.insert(c.begin() + 1, Chunk{"ZZZZ", {1, 2}});
         }},
        {"a wrong filter", [](auto& c) { editRows(c, [](Bytes& rows) { rows[0] = 5; }); }},
        {"rows missing", [](auto& c) { editRows(c, [](Bytes& rows) { rows.resize(rows.size() - 50); }); }},
        {"rows too many", [](auto& c) { editRows(c, [](Bytes& rows) { rows.resize(rows.size() + 161); }); }},
        {"no image data", [](auto& c) { c.erase(c.begin() + 1); }},
        {"image data split by another chunk",
         [](auto& c) {
             Bytes& all = c[1].body;
             // The tail is copied out before the resize discards it. The text chunk then lands
             // between the two halves, and PNG requires IDAT chunks to follow one another
             // directly.
             Chunk second{"IDAT", Bytes(all.begin() + 20, all.end())};
             all.resize(20);
             c.insert(c.begin() + 2, Chunk{"tEXt", {'a', 0, 'b'}});
             c.insert(c.begin() + 3, second);
         }},
        {"no end", [](auto& c) { c.pop_back(); }},
    };
    for (const Case& k : cases) {
        std::vector<Chunk> chunks = chunksOf(good);
        k.change(chunks);
        EXPECT_FALSE(ours(fileOf(chunks))) << k.what;
    }

    std::vector<Chunk> rgb = chunksOf(good);
    toRgb(rgb, 40);
    // The counterpart of the colour key case: the same RGB file without tRNS is read, so there the
    // key alone causes the refusal.
    EXPECT_TRUE(samePixels(ours(fileOf(rgb)).get(), theirs(fileOf(rgb)).get())) << "RGB without a colour key";

    // Image data in several chunks, and chunks that do not matter to the pixels, read as well.
    std::vector<Chunk> split = chunksOf(good);
    Bytes& all = split[1].body;
    Chunk rest{"IDAT", Bytes(all.begin() + 20, all.end())};
    all.resize(20);
    // Inserting from the back keeps the earlier positions right. The result is header, text, 20
    // bytes of data, the rest of the data, end.
    split.insert(split.begin() + 2, rest);
    split.insert(split.begin() + 1, Chunk{"tEXt", {'a', 0, 'b'}});
    EXPECT_TRUE(samePixels(ours(fileOf(split)).get(), theirs(good).get())) << "several IDAT chunks";

    // A damaged file: a flipped bit in the data (its chunk's CRC then fails), a wrong CRC, a cut.
    Bytes flipped = good;
    // The signature and header chunk take 33 bytes and the next length and type 8 more, so byte 60
    // lies inside the image data.
    flipped[60] ^= 0x10;
    EXPECT_FALSE(ours(flipped)) << "a flipped bit";
    Bytes badCrc = good;
    // Past the signature, the header's length and type, and its 13 byte body comes the first byte
    // of its CRC.
    badCrc[8 + 8 + 13] ^= 1;
    EXPECT_FALSE(ours(badCrc)) << "the header's CRC";
    // The cuts leave nothing, the signature alone, a part of the second chunk's length and type, a
    // file lacking the 12 byte end chunk and one byte before it, and a file short of its last
    // byte.
    for (size_t cut : {size_t(0), size_t(8), size_t(40), good.size() - 13, good.size() - 1})
        EXPECT_FALSE(ours(Bytes(good.begin(), good.begin() + static_cast<long>(cut)))) << "cut at " << cut;
    // Data that inflates wrongly under a right CRC: the zlib check catches it.
    std::vector<Chunk> adler = chunksOf(good);
    // A zlib stream ends with its Adler-32 checksum, so this spoils the checksum and leaves the
    // compressed data alone.
    adler[1].body.back() ^= 1;
    EXPECT_FALSE(ours(fileOf(adler))) << "the data's own checksum";
}

}  // namespace
