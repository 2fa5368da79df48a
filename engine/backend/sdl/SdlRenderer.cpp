#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <vector>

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

void SdlTexture::joinList(std::shared_ptr<std::vector<SdlTexture*>> list) {
    _list = std::move(list);
    _list->push_back(this);
}

SdlTexture::~SdlTexture() {
    if (_list) std::erase(*_list, this);
    // Never drawn: its pixels go unused. A picture decoded early (never one waiting to be
    // decoded when first drawn) that turned out broken is still told.
    if (_pixels.valid() && _pixels.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) {
        if (SDL_Surface* surface = _pixels.get())
            SDL_FreeSurface(surface);
        else
            log("cannot decode picture %s", name().c_str());
    }
    if (_texture && _alive && *_alive) SDL_DestroyTexture(_texture);
}

SDL_Texture* SdlTexture::sdlTexture() const {
    if (!_pixels.valid()) return _texture;
    SDL_Surface* surface = _pixels.get();
    _pixels = {};
    if (!surface) {
        log("cannot decode picture %s", name().c_str());
        return nullptr;
    }
    if (_alive && *_alive) {
        _texture = SDL_CreateTextureFromSurface(_renderer, surface);
        if (_texture) {
            SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
        } else {
            log("cannot make a texture of %s: %s", name().c_str(), SDL_GetError());
        }
    }
    // The decoded pixels are not kept once the texture has its own.
    SDL_FreeSurface(surface);
    return _texture;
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

}  // namespace

float ontoTexel(float u, int size) {
    if (size <= 0 || !std::isfinite(u)) return u;
    const float side = static_cast<float>(size);
    const float texel = std::round(u * side);
    if (u * side >= texel || texel - u * side > 1e-3f) return u;
    while (u * side < texel) u = std::nextafter(u, 2.0f);
    return u;
}

void SdlRenderer::beginFirstScreenPictures(bool on) { _prefetch = on; }

RefPtr<Texture> SdlRenderer::loadTexture(const std::string& path, float scale) {
    int pw = 0, ph = 0;
    if (pngSize(path, pw, ph)) {
        // Pictures of the first screen decode on worker threads while start-up goes on; later
        // ones decode when first drawn, so a picture no frame shows is never decoded.
        auto decode = [path] { return IMG_Load(path.c_str()); };
        // A worker thread is not one of SDL's: what SDL keeps for it (the text of a failed
        // decode) is let go before the thread ends.
        auto decodeOnWorker = [path] {
            SDL_Surface* surface = IMG_Load(path.c_str());
            SDL_TLSCleanup();
            return surface;
        };
        // Decoded pixels wait for the first frame to be uploaded: a budget bounds how many.
        int64_t bytes = int64_t(pw) * ph * 4;
        bool early = _prefetch && _prefetchBudget > 0;
        if (early) _prefetchBudget -= bytes;
        std::shared_future<SDL_Surface*> pixels = (early ? std::async(std::launch::async, decodeOnWorker)
                                                         : std::async(std::launch::deferred, decode))
                                                      .share();
        auto texture =
            makeRef<SdlTexture>(_renderer, std::move(pixels), pw, ph, scale > 0 ? scale : 1.0f, path, _alive);
        if (early) texture->joinList(_early);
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
