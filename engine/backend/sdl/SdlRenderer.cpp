#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <vector>

#include "engine/backend/sdl/PngCodec.h"
#include "engine/backend/sdl/PngRows.h"
#include "engine/backend/sdl/SdlTexture.h"
#include "engine/core/Log.h"

namespace engine {

SdlTexture::SdlTexture(SDL_Texture* texture, int w, int h, float scale, std::string name,
                       std::shared_ptr<bool> rendererAlive)
    : Texture(w, h, scale, std::move(name)), _texture(texture), _alive(std::move(rendererAlive)) {}

SdlTexture::SdlTexture(SDL_Renderer* renderer, std::shared_future<SDL_Surface*> pixels, int w, int h,
                       float scale, std::string name, std::shared_ptr<bool> rendererAlive)
    : Texture(w, h, scale, std::move(name)),
      _renderer(renderer),
      _pixels(std::move(pixels)),
      _alive(std::move(rendererAlive)) {}

SdlTexture::SdlTexture(SDL_Renderer* renderer, int w, int h, float scale, std::string name,
                       std::shared_ptr<bool> rendererAlive)
    : Texture(w, h, scale, std::move(name)),
      _unread(true),
      _renderer(renderer),
      _alive(std::move(rendererAlive)) {}

void SdlTexture::joinList(std::shared_ptr<std::vector<SdlTexture*>> list) {
    _list = std::move(list);
    _list->push_back(this);
}

SdlTexture::~SdlTexture() {
    if (_list) std::erase(*_list, this);
    // Decoded early and never drawn: its pixels go unused. One that turned out broken is still
    // told.
    if (_pixels.valid()) {
        if (SDL_Surface* surface = _pixels.get())
            SDL_FreeSurface(surface);
        else
            log("cannot decode picture %s", name().c_str());
    }
    if (_texture && _alive && *_alive) SDL_DestroyTexture(_texture);
}

SDL_Texture* SdlTexture::sdlTexture() const {
    if (_unread) {
        _unread = false;
        _texture = readIntoTexture();
        return _texture;
    }
    if (!_pixels.valid()) return _texture;
    SDL_Surface* surface = _pixels.get();
    _pixels = {};
    if (!surface) {
        log("cannot decode picture %s", name().c_str());
        return nullptr;
    }
    _texture = fromSurface(surface);
    return _texture;
}

SDL_Texture* SdlTexture::fromSurface(SDL_Surface* surface) const {
    SDL_Texture* texture = nullptr;
    if (_alive && *_alive) {
        texture = SDL_CreateTextureFromSurface(_renderer, surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        } else {
            log("cannot make a texture of %s: %s", name().c_str(), SDL_GetError());
        }
    }
    // The decoded pixels are not kept once the texture has its own.
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Texture* SdlTexture::decodeWhole() const {
    SDL_Surface* surface = IMG_Load(name().c_str());
    if (!surface) {
        log("cannot decode picture %s: %s", name().c_str(), IMG_GetError());
        return nullptr;
    }
    return fromSurface(surface);
}

namespace {

/// Rows read at a time: a band of the widest page is about 1 MB.
constexpr int kBandRows = 64;

bool anyVisible(const uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 0) return true;
    return false;
}

}  // namespace

SDL_Texture* SdlTexture::readIntoTexture() const {
    if (!_alive || !*_alive) return nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool failed = false;
    std::string error;
    auto band = [&](int y, int rows, const uint8_t* rgba) {
        const size_t stride = static_cast<size_t>(w) * 4;
        if (!texture) {
            // Wholly transparent so far: no texture yet, perhaps none at all.
            if (!anyVisible(rgba, static_cast<size_t>(w) * static_cast<size_t>(rows))) return true;
            texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!texture) return !(failed = true);
            std::vector<uint8_t> clear(stride * static_cast<size_t>(kBandRows), 0);
            for (int above = 0; above < y; above += kBandRows) {
                SDL_Rect r{0, above, w, std::min(kBandRows, y - above)};
                if (SDL_UpdateTexture(texture, &r, clear.data(), static_cast<int>(stride)) != 0)
                    return !(failed = true);
            }
        }
        SDL_Rect r{0, y, w, rows};
        if (SDL_UpdateTexture(texture, &r, rgba, static_cast<int>(stride)) != 0) return !(failed = true);
        return true;
    };
    PngRowsResult result = readPngRows(name(), kBandRows, w, h, band, error);
    if (result == PngRowsResult::kInterlaced) return decodeWhole();
    if (result == PngRowsResult::kRead) {
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        return texture;
    }
    if (failed)
        log("cannot make a texture of %s: %s", name().c_str(), SDL_GetError());
    else
        log("cannot decode picture %s: %s", name().c_str(), error.c_str());
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
}

Viewport Viewport::fit(Size design, int outW, int outH) {
    Viewport v;
    v.design = design;
    if (design.width <= 0 || design.height <= 0 || outW <= 0 || outH <= 0) return v;
    v.scale = std::min(static_cast<float>(outW) / design.width, static_cast<float>(outH) / design.height);
    v.x = (static_cast<float>(outW) - design.width * v.scale) / 2;
    v.y = (static_cast<float>(outH) - design.height * v.scale) / 2;
    return v;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontFile)
    : _renderer(renderer), _fontFile(std::move(fontFile)), _alive(std::make_shared<bool>(true)) {
    if (!TTF_WasInit() && TTF_Init() != 0) log("TTF_Init failed: %s", TTF_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _viewport = Viewport::fit({static_cast<float>(w), static_cast<float>(h)}, w, h);
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    *_alive = false;
    for (auto& [key, f] : _fonts) TTF_CloseFont(f);
}

namespace {

/// The size a PNG file's header gives; false when the file is not a readable PNG.
bool pngSize(const std::string& path, int& w, int& h) {
    unsigned char head[24];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < sizeof head || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    uint32_t pw = be32(16), ph = be32(20);
    if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

/// A PNG file's pixels: through the fast reader when it is of its kind, else SDL2_image.
SDL_Surface* decodePicture(const std::string& path) {
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::vector<uint8_t> bytes;
        if (std::fseek(f, 0, SEEK_END) == 0) {
            long size = std::ftell(f);
            if (size > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
                bytes.resize(static_cast<size_t>(size));
                if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
            }
        }
        std::fclose(f);
        if (SDL_Surface* surface = png::decode(bytes.data(), bytes.size())) return surface;
    }
    return IMG_Load(path.c_str());
}

}  // namespace

float ontoTexel(float u, int size) {
    if (size <= 0 || !std::isfinite(u)) return u;
    const float side = static_cast<float>(size);
    const float texel = std::round(u * side);
    if (u * side >= texel || texel - u * side > 1e-3f) return u;
    while (u * side < texel) u = std::nextafter(u, 2.0f);
    return u;
}

RefPtr<Texture> SdlRenderer::loadTexture(const std::string& path, float scale) {
    int pw = 0, ph = 0;
    if (pngSize(path, pw, ph)) {
        // Pictures of the first screen decode whole on worker threads while start-up goes on,
        // through the quickest reader (PngCodec); later ones are read band by band into their
        // textures when first drawn (PngRows), so that no whole decoded copy sits beside a
        // texture, and a picture no frame shows is never decoded.
        if (!(_prefetch && _prefetchBudget > 0))
            return makeRef<SdlTexture>(_renderer, pw, ph, scale > 0 ? scale : 1.0f, path, _alive);
        // A worker thread is not one of SDL's: what SDL keeps for it (the text of a failed
        // decode) is let go before the thread ends.
        auto decodeOnWorker = [path] {
            SDL_Surface* surface = decodePicture(path);
            SDL_TLSCleanup();
            return surface;
        };
        // Decoded pixels wait for the first frame to be uploaded: a budget bounds how many.
        _prefetchBudget -= int64_t(pw) * ph * 4;
        std::shared_future<SDL_Surface*> pixels = std::async(std::launch::async, decodeOnWorker).share();
        auto texture =
            makeRef<SdlTexture>(_renderer, std::move(pixels), pw, ph, scale > 0 ? scale : 1.0f, path, _alive);
        texture->joinList(_early);
        return texture;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        log("cannot decode picture %s: %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) {
        log("cannot make a texture of %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return makeRef<SdlTexture>(tex, w, h, scale > 0 ? scale : 1.0f, path, _alive);
}

void SdlRenderer::beginFrame(Size design) {
    // The first screen is built: its early pictures become textures now, before anything else
    // decodes beside them, and from here on pictures decode when first drawn.
    _prefetch = false;
    for (SdlTexture* t : *_early) t->sdlTexture();
    _early->clear();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _viewport = Viewport::fit(design, w, h);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    // Nothing spills into the bars.
    SDL_Rect clip{static_cast<int>(_viewport.x + 0.5f), static_cast<int>(_viewport.y + 0.5f),
                  static_cast<int>(design.width * _viewport.scale + 0.5f),
                  static_cast<int>(design.height * _viewport.scale + 0.5f)};
    SDL_RenderSetClipRect(_renderer, &clip);
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, bool additive) {
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices) return;
    thread_local std::vector<SDL_Vertex> out;
    out.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        Vec2 p = _viewport.toPixels(v.position);
        out[i].position = {p.x, p.y};
        out[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return;  // malformed: draw nothing
    SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* tex = nullptr;
    if (texture) {
        const auto* st = dynamic_cast<const SdlTexture*>(texture);
        if (!st || !st->sdlTexture()) return;
        tex = st->sdlTexture();
        SDL_SetTextureBlendMode(tex, mode);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    }
    if (_software && texture) {
        // SDL's software renderer takes the texel under a corner by truncating u * width, and
        // n / width is exact only when the width is a power of two: a corner meant for texel n
        // but a hair below it would take texel n - 1. Such a corner is lifted onto its texel.
        for (SDL_Vertex& v : out) {
            v.tex_coord.x = ontoTexel(v.tex_coord.x, texture->pixelWidth());
            v.tex_coord.y = ontoTexel(v.tex_coord.y, texture->pixelHeight());
        }
    }
    if (_software) {
        // SDL's software renderer draws a quad that lies on the pixel axes as a plain copy and
        // gets quarter turns wrong that way; a sliver of slant sends such a quad through the
        // triangle rasteriser instead.
        for (int q = 0; q + 3 < vertexCount; q += 4) {
            SDL_FPoint a = out[q].position, b = out[q + 1].position;
            if (std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) > 1e-3f) out[q + 1].position.x += 2e-3f;
        }
    }
    SDL_RenderGeometry(_renderer, tex, out.data(), vertexCount, indices, indexCount);
}

}  // namespace engine
