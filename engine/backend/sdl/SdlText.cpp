// Text for the SDL renderer: every font name maps to the bundled font; names with "Bold" get a
// synthesised bold. Text is rasterised at two pixels a point so it stays sharp when scaled.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlTexture.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Points are multiplied by this factor on the way into SDL_ttf, and pixel sizes are divided by it
// on the way out, so callers deal in points only.
constexpr float kTextScale = 2.0f;

bool isBold(const std::string& fontName) { return fontName.find("Bold") != std::string::npos; }
// Rounds to the nearest whole pixel and keeps at least one: 12.3 points make 24.6 and so 25, while
// 0.1 points round to 0 and are raised to 1.
int pixelSize(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize * kTextScale))); }
}  // namespace

bool SdlRenderer::hasFont() { return font(12, false) != nullptr; }

// Opens each pair of pixel size and bold flag once and keeps it in _fonts. The cache is searched
// before _fontFailed is tested, so after one failed open the sizes already loaded keep working,
// while new ones return null with no further attempt or log line.
TTF_Font* SdlRenderer::font(float fontSize, bool bold) {
    auto key = std::make_pair(pixelSize(fontSize), bold);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    if (_fontFailed) return nullptr;
    TTF_Font* f = _fontFile.empty() ? nullptr : TTF_OpenFont(_fontFile.c_str(), key.first);
    if (!f) {
        _fontFailed = true;
        log("cannot open font %s: %s", _fontFile.empty() ? "(none found)" : _fontFile.c_str(),
            TTF_GetError());
        return nullptr;
    }
    // The style is a setting of the font object itself, which is why bold and regular text of one
    // size need separate cache entries.
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    _fonts[key] = f;
    return f;
}

float SdlRenderer::textWidth(const std::string& utf8, const std::string& fontName, float fontSize) {
    TTF_Font* f = font(fontSize, isBold(fontName));
    int w = 0, h = 0;
    if (!f || utf8.empty() || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w) / kTextScale;
}

float SdlRenderer::lineHeight(const std::string& fontName, float fontSize) {
    TTF_Font* f = font(fontSize, isBold(fontName));
    // Without a font, layout still gets a usable height: 20 points give 24.
    if (!f) return fontSize * 1.2f;
    return static_cast<float>(TTF_FontLineSkip(f)) / kTextScale;
}

RefPtr<Texture> SdlRenderer::renderText(const TextRequest& r) {
    TTF_Font* f = font(r.fontSize, isBold(r.fontName));
    if (!f || r.lines.empty()) return nullptr;
    std::vector<SDL_Surface*> rendered;
    int widest = 0;
    for (const auto& line : r.lines) {
        SDL_Surface* s =
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        // Null entries are kept so that the index stays the row number; an empty line, or one that
        // failed to render, leaves its row blank.
        rendered.push_back(s);
        if (s) widest = std::max(widest, s->w);
    }
    int skip = TTF_FontLineSkip(f);
    // The requested width is only a minimum: 50.2 points ask for 101 pixels, and a wider line
    // still widens the block.
    int width = std::max(widest, static_cast<int>(std::ceil(r.width * kTextScale)));
    int height = skip * static_cast<int>(r.lines.size());
    RefPtr<Texture> result;
    if (width > 0 && height > 0) {
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (block) {
            // The background is transparent white rather than transparent black because linear
            // filtering mixes neighbouring texels, and black ones would darken the glyph edges.
            SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
            for (size_t i = 0; i < rendered.size(); ++i) {
                SDL_Surface* s = rendered[i];
                if (!s) continue;
                int x = 0;
                if (r.align == TextAlign::kCenter)
                    x = (width - s->w) / 2;
                else if (r.align == TextAlign::kRight)
                    x = width - s->w;
                SDL_Rect dst{x, static_cast<int>(i) * skip, s->w, s->h};
                // With blending off, the blit copies colour and alpha straight across instead of
                // mixing them with the block.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(s, nullptr, block, &dst);
            }
            SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, block);
            // The texture has its own copy of the pixels, so the block can go whether or not the
            // texture was made.
            SDL_FreeSurface(block);
            if (tex) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
                std::string name = "text:";
                for (const auto& l : r.lines) name += l + "\n";
                result = makeRef<SdlTexture>(tex, width, height, kTextScale, name, _alive);
            }
        }
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return result;
}

}  // namespace engine
