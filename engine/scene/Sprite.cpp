/*
 * Turns a file name, a rectangle of a file or a registered frame into a node that draws one
 * textured rectangle. The static creators look the picture up in the frame and texture caches and
 * end in setDisplayFrame, which holds the frame and takes over its size. A failed lookup still
 * yields a sprite, only without a frame, so a non-null result does not mean the picture was found.
 * At draw time the frame's geometry becomes four vertices for the renderer.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

// The result owns its frame because one built from a texture is not registered in the cache;
// behind a raw pointer it would be gone on return.
RefPtr<SpriteFrame> frameForName(const std::string& name, bool preferFile) {
    auto& frames = SpriteFrameCache::shared();
    if (!preferFile)
        if (SpriteFrame* f = frames.findFrame(name)) return RefPtr<SpriteFrame>(f);
    if (RefPtr<Texture> tex = TextureCache::shared().addImage(name))
        return SpriteFrame::createWithTexture(tex);
    // The picture cache has logged the name once already; a second line would say it again.
    if (SpriteFrame* f = frames.findFrame(name)) return RefPtr<SpriteFrame>(f);
    return nullptr;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    auto s = makeRef<Sprite>();
    // Files are looked up before frames, frames only when no file has the name.
    RefPtr<SpriteFrame> f;
    if (RefPtr<Texture> tex = TextureCache::shared().addImage(fileName))
        f = SpriteFrame::createWithTexture(tex);
    else if (SpriteFrame* named = SpriteFrameCache::shared().findFrame(fileName))
        f = named;
    s->initWithFrame(f.get());
    return s;
}

RefPtr<Sprite> Sprite::create(const std::string& fileName, Rect r) {
    auto s = makeRef<Sprite>();
    if (RefPtr<Texture> tex = TextureCache::shared().addImage(fileName)) {
        float sc = tex->scale();
        // A rectangle of (10, 20, 30, 40) points at scale 2 cuts (20, 40, 60, 80) pixels, while
        // the frame's logical size stays 30 by 40 points.
        Rect px(r.origin.x * sc, r.origin.y * sc, r.size.width * sc, r.size.height * sc);
        s->initWithFrame(SpriteFrame::create(tex, px, r.size).get());
    }
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = makeRef<Sprite>();
    RefPtr<SpriteFrame> f(SpriteFrameCache::shared().findFrame(frameName));
    if (!f) f = frameForName(frameName, true);
    s->initWithFrame(f.get());
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto s = makeRef<Sprite>();
    s->initWithFrame(frame);
    return s;
}

bool Sprite::initWithFrame(SpriteFrame* frame) {
    setDisplayFrame(frame);
    return frame != nullptr;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    _frame = frame;
    setContentSize(frame ? frame->originalSize() : Size());
}

void Sprite::setDisplayFrameName(const std::string& frameName) {
    // The temporary reference lasts until the statement ends, long enough for setDisplayFrame to
    // take its own.
    setDisplayFrame(frameForName(frameName, false).get());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!_frame || !frame) return _frame.get() == frame;
    return _frame->texture() == frame->texture() && _frame->pixelRect() == frame->pixelRect();
}

std::string Sprite::displayFrameName() const { return _frame ? _frame->name() : std::string(); }

void Sprite::draw(Renderer& renderer, const Affine& t, float opacity) {
    if (!_frame || !_frame->texture() || opacity <= 0) return;
    const Texture* tex = _frame->texture();
    Size orig = _frame->originalSize();
    Size trimmed = _frame->trimmedSize();
    Vec2 off = _frame->offset();
    // Centres the trimmed rectangle in the logical frame, then shifts it: 60 wide in 100 with
    // offset 10 runs from 30 to 90.
    float x0 = (orig.width - trimmed.width) / 2 + off.x;
    float y0 = (orig.height - trimmed.height) / 2 + off.y;
    float x1 = x0 + trimmed.width, y1 = y0 + trimmed.height;
    if (flipX()) {
        // Mirrors about the whole frame, not the trimmed part: 30 and 90 become 70 and 10. x0 now
        // lies right of x1 but keeps u0, which turns the picture round.
        x0 = orig.width - x0;
        x1 = orig.width - x1;
    }
    if (flipY()) {
        y0 = orig.height - y0;
        y1 = orig.height - y1;
    }
    Rect px = _frame->pixelRect();
    float tw = static_cast<float>(tex->pixelWidth()), th = static_cast<float>(tex->pixelHeight());
    float u0 = px.origin.x / tw, u1 = (px.origin.x + px.size.width) / tw;
    float v0 = px.origin.y / th, v1 = (px.origin.y + px.size.height) / th;  // v0 is the top edge
    Color3B c = color();
    Color4B col{c.r, c.g, c.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)};
    // y grows upward here while v grows downward, so the y0 corners take v1, the bottom edge.
    Vertex v[4] = {
        {t.apply({x0, y0}), {u0, v1}, col},
        {t.apply({x1, y0}), {u1, v1}, col},
        {t.apply({x1, y1}), {u1, v0}, col},
        {t.apply({x0, y1}), {u0, v0}, col},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(tex, v, 4, idx, 6, _additive);
}

}  // namespace engine
