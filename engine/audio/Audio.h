#pragma once
/// Sound effects. The backend plays them; the null backend records what was asked.
#include <memory>
#include <string>

namespace engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    /// Loads an effect (a data file name such as "se_drop.ogg") ahead of its first play.
    virtual void preloadEffect(const std::string& name) = 0;
    /// Plays an effect once; a missing file is logged once and plays nothing.
    virtual void playEffect(const std::string& name) = 0;
    /// 0..1.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
};

namespace Audio {
/// The current player (a silent one until a backend sets it).
AudioPlayer& shared();
std::unique_ptr<AudioPlayer> setPlayer(std::unique_ptr<AudioPlayer> player);
}  // namespace Audio

}  // namespace engine
