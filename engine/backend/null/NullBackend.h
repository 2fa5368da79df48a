#pragma once
/// The null backend: no window, GPU or sound device. The renderer reads image sizes from PNG
/// headers and records every draw call; the audio player records what was played. Unit tests
/// run the whole game on it.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    struct DrawCall {
        std::string texture;  ///< texture name, empty for plain colour
        std::vector<Vertex> vertices;
        bool additive = false;
    };
    RefPtr<Texture> loadTexture(const std::string& path, float scale) override;
    /// Latin glyphs are 0.55 em wide and wide (CJK) glyphs 1 em, so layouts are predictable.
    float textWidth(const std::string& utf8, const std::string& fontName, float fontSize) override;
    float lineHeight(const std::string& fontName, float fontSize) override;
    RefPtr<Texture> renderText(const TextRequest& request) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, bool additive) override;

    const std::vector<DrawCall>& drawCalls() const { return _calls; }
    void clearDrawCalls() { _calls.clear(); }

private:
    std::vector<DrawCall> _calls;
};

class NullAudio : public AudioPlayer {
public:
    void preloadEffect(const std::string& name) override { preloaded.push_back(name); }
    void playEffect(const std::string& name) override { played.push_back(name); }
    void setEffectsVolume(float v) override { _volume = v; }
    float effectsVolume() const override { return _volume; }
    std::vector<std::string> preloaded;
    std::vector<std::string> played;

private:
    float _volume = 1;
};

/// Sets up the director with a null renderer and a design size, and the null audio player;
/// returns the audio player (owned by the audio service).
NullAudio* installNullBackend(Size designSize = {480, 720});

}  // namespace engine
