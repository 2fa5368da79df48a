#pragma once
/// A texture held by the SDL renderer.
#include <memory>

#include "engine/scene/Texture.h"

struct SDL_Texture;

namespace engine {

class SdlTexture : public Texture {
public:
    /// Takes ownership of `texture`; `rendererAlive` turns false when the renderer that made it
    /// is gone (SDL then has freed the texture already).
    SdlTexture(SDL_Texture* texture, int w, int h, float scale, std::string name,
               std::shared_ptr<bool> rendererAlive);
    ~SdlTexture() override;
    SDL_Texture* sdlTexture() const { return _texture; }

private:
    SDL_Texture* _texture;
    std::shared_ptr<bool> _alive;
};

}  // namespace engine
