#include "engine/scene/TextureCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache* c = new TextureCache();
    return *c;
}

RefPtr<Texture> TextureCache::addImage(const std::string& name, float scale) {
    auto it = _textures.find(name);
    if (it != _textures.end()) return it->second;
    if (_failed.count(name)) return nullptr;
    Renderer* r = Director::shared().renderer();
    std::string path = FileUtils::fullPath(name);
    RefPtr<Texture> tex;
    if (!path.empty() && r) tex = r->loadTexture(path, scale);
    if (!tex) {
        // Remembered, so a broken picture is reported once, not at every sprite that wants it;
        // a file that is there but cannot be decoded was reported by the renderer already.
        _failed[name] = true;
        if (path.empty() || !r) log("missing picture: %s", name.c_str());
        return nullptr;
    }
    _textures[name] = tex;
    return tex;
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(_textures, [](const auto& kv) { return kv.second->referenceCount() == 1; });
}

void TextureCache::removeAll() {
    _textures.clear();
    _failed.clear();
}

std::string TextureCache::describe() const {
    std::string out;
    for (const auto& [name, t] : _textures) {
        out += name + " " + std::to_string(t->pixelWidth()) + "x" + std::to_string(t->pixelHeight()) +
               " refs=" + std::to_string(t->referenceCount() - 1) + "\n";
    }
    out += "TextureCache: " + std::to_string(_textures.size()) + " textures";
    return out;
}

}  // namespace engine
