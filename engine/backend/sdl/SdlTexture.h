#pragma once
/// A texture held by the SDL renderer. A picture from a file may come before its pixels: it is
/// then decoded (on a worker thread, or at its first use) and made into a texture the first
/// time it is drawn, on the drawing thread; its size is known from the file's header at once.
/// Decoded at its first use, a PNG goes into its texture a band of rows at a time, and one
/// with no visible pixel keeps no texture at all (it draws nothing either way).
#include <future>
#include <memory>
#include <vector>

#include "engine/scene/Texture.h"

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlTexture : public Texture {
public:
    /// Takes ownership of `texture`; `rendererAlive` turns false when the renderer that made it
    /// is gone (SDL then has freed the texture already).
    SdlTexture(SDL_Texture* texture, int w, int h, float scale, std::string name,
               std::shared_ptr<bool> rendererAlive);
    /// A texture whose pixels `pixels` yields (null when they could not be decoded).
    SdlTexture(SDL_Renderer* renderer, std::shared_future<SDL_Surface*> pixels, int w, int h, float scale,
               std::string name, std::shared_ptr<bool> rendererAlive);
    /// A texture of the PNG file `name`, read into the texture when first drawn.
    SdlTexture(SDL_Renderer* renderer, int w, int h, float scale, std::string name,
               std::shared_ptr<bool> rendererAlive);
    ~SdlTexture() override;
    /// The texture, made from its decoded pixels on the first call; null when it cannot be made
    /// (logged once). Drawing thread only.
    SDL_Texture* sdlTexture() const;
    /// Puts this texture on `list` until it is released.
    void joinList(std::shared_ptr<std::vector<SdlTexture*>> list);

private:
    /// Reads the file into a new texture band by band; null when it has nothing to show or
    /// cannot be read (logged).
    SDL_Texture* readIntoTexture() const;
    /// Decodes the whole file first, for files read that way only.
    SDL_Texture* decodeWhole() const;
    /// The texture made of decoded `surface`, which it frees.
    SDL_Texture* fromSurface(SDL_Surface* surface) const;

    mutable SDL_Texture* _texture = nullptr;
    mutable bool _unread = false;  ///< a file still to read into the texture
    SDL_Renderer* _renderer = nullptr;
    mutable std::shared_future<SDL_Surface*> _pixels;
    std::shared_ptr<std::vector<SdlTexture*>> _list;
    std::shared_ptr<bool> _alive;
};

}  // namespace engine
