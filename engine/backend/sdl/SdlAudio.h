#pragma once
/// Sound effects on SDL2_mixer: effects are decoded once into a cache and each play takes a
/// free mixing channel, so effects overlap. A file that is missing or cannot be decoded is
/// logged once and plays nothing. Without an audio device the player stays silent.
#include <set>
#include <string>
#include <unordered_map>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioPlayer {
public:
    /// Opens the audio device (SDL's audio subsystem must be initialised).
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void preloadEffect(const std::string& name) override;
    void playEffect(const std::string& name) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return _volume; }

    bool isOpen() const { return _open; }
    /// Effects decoded so far.
    size_t cachedCount() const { return _chunks.size(); }

private:
    Mix_Chunk* chunk(const std::string& name);

    bool _open = false;
    float _volume = 1;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::set<std::string> _failed;
};

}  // namespace engine
