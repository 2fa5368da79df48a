#pragma once
/// A texture: pixels owned by the backend, sized in pixels, drawn at `scale()` pixels a point.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture : public Ref {
public:
    Texture(int pixelWidth, int pixelHeight, float scale, std::string name)
        : _pixelWidth(pixelWidth), _pixelHeight(pixelHeight), _scale(scale), _name(std::move(name)) {}

    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    /// Pixels per design point (2 for the game's art).
    float scale() const { return _scale; }
    void setScale(float s) { _scale = s; }
    /// Size in design points.
    Size size() const { return {_pixelWidth / _scale, _pixelHeight / _scale}; }
    /// The file it was loaded from (or a description for generated textures).
    const std::string& name() const { return _name; }

private:
    int _pixelWidth;
    int _pixelHeight;
    float _scale;
    std::string _name;
};

}  // namespace engine
