/*
 * Replaces graphics and sound with bookkeeping. Textures are made from a size, a scale and a name
 * alone: the size comes from the file header for images and from fixed glyph proportions for text.
 * Draw calls pile up in the renderer until they are cleared, and installNullBackend puts renderer
 * and audio player in place.
 */
#include "engine/backend/null/NullBackend.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Utf8.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace {
// Width and height from a PNG's IHDR chunk.
bool pngSize(const std::string& path, int& w, int& h) {
    // The first 24 bytes are enough: 8 of signature, 4 of chunk length, 4 of chunk type, then the
    // width at offset 16 and the height at 20, both big-endian. A shorter file fails the read.
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (b[i] != kSig[i]) return false;
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}
}  // namespace

RefPtr<Texture> NullRenderer::loadTexture(const std::string& path, float scale) {
    int w = 0, h = 0;
    if (!pngSize(path, w, h)) return nullptr;
    return makeRef<Texture>(w, h, scale, path);
}

float NullRenderer::textWidth(const std::string& s, const std::string&, float size) {
    float w = 0;
    for (char32_t c : utf8::decode(s)) w += utf8::isWide(c) ? size : size * 0.55f;
    return w;
}

float NullRenderer::lineHeight(const std::string&, float size) { return size * 1.25f; }

RefPtr<Texture> NullRenderer::renderText(const TextRequest& r) {
    if (r.lines.empty()) return nullptr;
    float w = r.width;
    for (const auto& l : r.lines) w = std::max(w, textWidth(l, r.fontName, r.fontSize));
    float h = lineHeight(r.fontName, r.fontSize) * static_cast<float>(r.lines.size());
    std::string name = "text:";
    for (const auto& l : r.lines) name += l + "\n";
    // Two pixels per unit, rounded, with scale 2 to match: "ab" at size 20 with no minimum width
    // measures 22 by 25 units and gives a 44 by 50 texture.
    return makeRef<Texture>(static_cast<int>(w * 2 + 0.5f), static_cast<int>(h * 2 + 0.5f), 2.0f, name);
}

void NullRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int*,
                                 int, bool additive) {
    DrawCall c;
    c.texture = texture ? texture->name() : std::string();
    // The vertices are copied, so the record outlives the caller's array; the indices are not
    // kept.
    c.vertices.assign(vertices, vertices + vertexCount);
    c.additive = additive;
    _calls.push_back(std::move(c));
}

NullAudio* installNullBackend(Size designSize) {
    auto& d = Director::shared();
    d.setRenderer(std::make_unique<NullRenderer>());
    d.setVisibleSize(designSize);
    auto audio = std::make_unique<NullAudio>();
    // Taken before the move below empties the pointer; it is valid only as long as the installed
    // player lives.
    NullAudio* raw = audio.get();
    Audio::setPlayer(std::move(audio));
    return raw;
}

}  // namespace engine
