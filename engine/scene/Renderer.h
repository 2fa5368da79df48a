#pragma once
/// What a backend provides to draw the node tree: textures, text rasterising and triangles.
/// Nodes compute their own geometry (in design points, origin bottom-left, y up) and hand the
/// renderer finished vertices; the backend maps design points to its output.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Texture.h"

namespace engine {

struct Vertex {
    Vec2 position;  ///< design points
    Vec2 uv;        ///< texture coordinates 0..1 (top-left origin, as images are stored)
    Color4B color;  ///< multiplied with the texture (premultiplied by nothing; straight alpha)
};

enum class TextAlign { kLeft, kCenter, kRight };
enum class VerticalAlign { kTop, kCenter, kBottom };

/// A block of text to rasterise: already broken into lines by the label.
struct TextRequest {
    std::vector<std::string> lines;  ///< UTF-8, one entry a line
    std::string fontName;            ///< the game's font name ("Helvetica", "Helvetica-Bold", ...)
    float fontSize = 12;             ///< points
    float width = 0;                 ///< block width in points (lines aligned inside it)
    TextAlign align = TextAlign::kLeft;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Loads an image file (full path); null when it cannot be read or decoded. `scale` is the
    /// pixel density the caller expects (pixels per point).
    virtual RefPtr<Texture> loadTexture(const std::string& path, float scale) = 0;

    /// Width in points of one line of text.
    virtual float textWidth(const std::string& utf8, const std::string& fontName, float fontSize) = 0;
    /// Distance between baselines of consecutive lines, in points.
    virtual float lineHeight(const std::string& fontName, float fontSize) = 0;
    /// Rasterises white text (the node's colour tints it); null for empty text.
    virtual RefPtr<Texture> renderText(const TextRequest& request) = 0;

    /// Draws indexed triangles. `texture` null means plain colour.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, bool additive = false) = 0;
};

}  // namespace engine
