#pragma once
/// Loads each image file once; the renderer of the director decodes it.
#include <string>
#include <unordered_map>

#include "engine/scene/Texture.h"

namespace engine {

/// Pixels per point of the game's pictures.
inline constexpr float kContentScale = 2.0f;

class TextureCache {
public:
    static TextureCache& shared();
    /// The texture of a data file (looked up through FileUtils), or null when it is missing or
    /// cannot be decoded (logged once per name).
    RefPtr<Texture> addImage(const std::string& name, float scale = kContentScale);
    /// Drops textures nothing else holds.
    void removeUnusedTextures();
    void removeAll();
    size_t count() const { return _textures.size(); }
    /// One line per cached texture, for the log.
    std::string describe() const;

private:
    std::unordered_map<std::string, RefPtr<Texture>> _textures;
    std::unordered_map<std::string, bool> _failed;
};

}  // namespace engine
