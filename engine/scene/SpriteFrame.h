#pragma once
/// A named rectangle of a texture, sized in points.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    /// `pixelRect`: the rectangle in the texture (pixels, top-left origin). `originalSize`: the
    /// frame's logical size in points. `offset`: points from the logical centre to the centre of
    /// the stored (trimmed) rectangle, y up.
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, Rect pixelRect, Size originalSize,
                                      Vec2 offset = {});
    /// The whole texture as one frame.
    static RefPtr<SpriteFrame> createWithTexture(RefPtr<Texture> texture);

    Texture* texture() const { return _texture.get(); }
    const RefPtr<Texture>& textureRef() const { return _texture; }
    Rect pixelRect() const { return _pixelRect; }
    Size originalSize() const { return _originalSize; }
    Vec2 offset() const { return _offset; }
    /// The stored rectangle's size in points.
    Size trimmedSize() const;
    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }

private:
    RefPtr<Texture> _texture;
    Rect _pixelRect;
    Size _originalSize;
    Vec2 _offset;
    std::string _name;
};

}  // namespace engine
