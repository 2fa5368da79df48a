#pragma once
/// The SDL renderer: draws the engine's triangles with SDL_RenderGeometry, loads pictures with
/// SDL2_image and rasterises labels with SDL2_ttf. Design points (origin bottom-left, y up) are
/// mapped into the output "show all": the whole design area keeps its aspect ratio, centred,
/// with black bars filling the rest.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Renderer.h"

struct SDL_Renderer;
struct _TTF_Font;

namespace engine {

class SdlTexture;

/// Where the design area lands in the output, in output pixels.
struct Viewport {
    float x = 0, y = 0;  ///< top-left corner of the design area
    float scale = 1;     ///< output pixels per design point
    Size design;         ///< design size in points
    /// Maps a design point to output pixels (y down).
    Vec2 toPixels(Vec2 p) const { return {x + p.x * scale, y + (design.height - p.y) * scale}; }
    /// Maps output pixels back to a design point.
    Vec2 toDesign(Vec2 px) const { return {(px.x - x) / scale, design.height - (px.y - y) / scale}; }
    /// The "show all" fit of `design` into an output of `outW` x `outH` pixels.
    static Viewport fit(Size design, int outW, int outH);
};

/// The texture coordinate `u` (0..1 across `size` texels) raised by the least amount that makes
/// float u * size reach the texel edge it lies a hair below; any other `u` unchanged. SDL's
/// software renderer truncates that product to find a corner's texel.
float ontoTexel(float u, int size);

class SdlRenderer : public Renderer {
public:
    /// Draws into `renderer` (not owned; it must outlive this object). `fontFile` is the bundled
    /// font every font name maps to; empty means text cannot be drawn (logged once).
    SdlRenderer(SDL_Renderer* renderer, std::string fontFile);
    ~SdlRenderer() override;

    /// Pictures (PNG files) are made before their pixels: while the first screen is being built
    /// (until the first frame begins) they decode on worker threads, later ones when first
    /// drawn. A file whose header cannot be read is decoded at once, as any other format is.
    RefPtr<Texture> loadTexture(const std::string& path, float scale) override;
    float textWidth(const std::string& utf8, const std::string& fontName, float fontSize) override;
    float lineHeight(const std::string& fontName, float fontSize) override;
    RefPtr<Texture> renderText(const TextRequest& request) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, bool additive) override;

    /// Starts a frame: clears the output to black and maps `design` into it.
    void beginFrame(Size design);
    const Viewport& viewport() const { return _viewport; }
    SDL_Renderer* sdlRenderer() const { return _renderer; }
    /// Whether the bundled font could be opened.
    bool hasFont();

private:
    _TTF_Font* font(float fontSize, bool bold);

    SDL_Renderer* _renderer;
    std::string _fontFile;
    bool _fontFailed = false;
    bool _software = false;
    bool _prefetch = true;  ///< until the first frame begins: pictures decode on worker threads
    /// Bytes of decoded pixels the first screen may have waiting at once (one big atlas).
    int64_t _prefetchBudget = 24 << 20;
    /// The first screen's early pictures not yet made into textures (each leaves the list
    /// when it is released).
    std::shared_ptr<std::vector<SdlTexture*>> _early = std::make_shared<std::vector<SdlTexture*>>();
    std::map<std::pair<int, bool>, _TTF_Font*> _fonts;  ///< (pixel size, bold) -> font
    Viewport _viewport;
    /// Shared with every texture made here: textures that outlive the renderer must not
    /// destroy what SDL_DestroyRenderer already freed.
    std::shared_ptr<bool> _alive;
};

/// Pixels of an output, RGBA8888 rows top to bottom (for tests and screenshots).
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  ///< 0xRRGGBBAA
    Color4B at(int x, int y) const {
        uint32_t p = pixels[static_cast<size_t>(y) * width + x];
        return {static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                static_cast<uint8_t>(p)};
    }
};

}  // namespace engine
