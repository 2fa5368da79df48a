/*
 * Builds frames over a texture, from a given pixel rectangle or from the whole picture, and
 * converts the stored rectangle to points.
 */
#include "engine/scene/SpriteFrame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, Rect pixelRect, Size originalSize,
                                        Vec2 offset) {
    auto f = makeRef<SpriteFrame>();
    f->_texture = std::move(texture);
    f->_pixelRect = pixelRect;
    f->_originalSize = originalSize;
    f->_offset = offset;
    return f;
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(RefPtr<Texture> texture) {
    if (!texture) return nullptr;
    Rect r(0, 0, static_cast<float>(texture->pixelWidth()), static_cast<float>(texture->pixelHeight()));
    Size s = texture->size();
    auto f = create(std::move(texture), r, s);
    // The local pointer was moved from above, so the name is read through the frame.
    f->setName(f->texture()->name());
    return f;
}

Size SpriteFrame::trimmedSize() const {
    // Without a texture, pixels count as points.
    float sc = _texture ? _texture->scale() : 1.0f;
    return {_pixelRect.size.width / sc, _pixelRect.size.height / sc};
}

}  // namespace engine
