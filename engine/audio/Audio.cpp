/*
 * Keeps one process-wide player behind an accessor, starting with a silent one that remembers only
 * its volume, so shared() has something to return before a backend installs its own.
 */
#include "engine/audio/Audio.h"

namespace engine {
namespace {
class SilentPlayer : public AudioPlayer {
public:
    void preloadEffect(const std::string&) override {}
    void playEffect(const std::string&) override {}
    void setEffectsVolume(float v) override { _volume = v; }
    float effectsVolume() const override { return _volume; }

private:
    float _volume = 1;
};

std::unique_ptr<AudioPlayer>& current() {
    // Allocated on first use and never deleted, so no static destructor tears down the installed
    // player at exit.
    static std::unique_ptr<AudioPlayer>* p =
        new std::unique_ptr<AudioPlayer>(std::make_unique<SilentPlayer>());
    return *p;
}
}  // namespace

namespace Audio {
AudioPlayer& shared() { return *current(); }
std::unique_ptr<AudioPlayer> setPlayer(std::unique_ptr<AudioPlayer> player) {
    auto previous = std::move(current());
    // Null puts a silent player back, which keeps the dereference in shared() valid.
    current() = player ? std::move(player) : std::make_unique<SilentPlayer>();
    return previous;
}
}  // namespace Audio

}  // namespace engine
