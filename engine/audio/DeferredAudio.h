#pragma once
/// An audio player whose device opens late. Opening a sound device and decoding the effects
/// are nothing the first frame needs, so the host opens the real player once that frame is
/// out (`open`); until then preloads are noted in their order and handed over when it opens.
/// An effect played before that opens the player at once and plays: it is decoded first, ahead
/// of the preloads noted before it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class DeferredAudio : public AudioPlayer {
public:
    /// Makes the real player; null when there is no sound (the player then stays silent).
    using Factory = std::function<std::unique_ptr<AudioPlayer>()>;
    explicit DeferredAudio(Factory factory);

    /// Makes the real player (once) and hands it the preloads noted so far.
    void open();
    /// The real player, null until `open` (or when it could not be made).
    AudioPlayer* player() const { return _player.get(); }
    bool isOpened() const { return _opened; }
    /// Preloads waiting for the player, in the order they came.
    const std::vector<std::string>& notedPreloads() const { return _noted; }

    void preloadEffect(const std::string& name) override;
    void playEffect(const std::string& name) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override;

private:
    void make();

    Factory _factory;
    std::unique_ptr<AudioPlayer> _player;
    bool _opened = false;
    float _volume = 1;
    std::vector<std::string> _noted;
};

}  // namespace engine
