/*
 * Stands in front of a real player that a factory makes on demand. Until then preloads and the
 * volume are kept here; make() runs the factory and passes on the volume, and open() also passes
 * on the noted names. Later calls are forwarded, or dropped when the factory gave nothing.
 */
#include "engine/audio/DeferredAudio.h"

#include <algorithm>

namespace engine {

DeferredAudio::DeferredAudio(Factory factory) : _factory(std::move(factory)) {}

void DeferredAudio::make() {
    if (_opened) return;
    // Set before the factory runs, so a factory that yields null is not tried again.
    _opened = true;
    if (_factory) _player = _factory();
    _factory = nullptr;
    if (_player) _player->setEffectsVolume(_volume);
}

void DeferredAudio::open() {
    make();
    std::vector<std::string> noted;
    noted.swap(_noted);
    if (_player)
        for (const std::string& name : noted) _player->preloadEffect(name);
}

void DeferredAudio::preloadEffect(const std::string& name) {
    if (_opened) {
        if (_player) _player->preloadEffect(name);
        return;
    }
    // A name asked for twice is noted once, at its first place.
    if (std::find(_noted.begin(), _noted.end(), name) == _noted.end()) _noted.push_back(name);
}

void DeferredAudio::playEffect(const std::string& name) {
    if (!_opened) {
        // Played before the player was due: this effect first, then what waits to be preloaded.
        make();
        if (_player) _player->playEffect(name);
        open();
        return;
    }
    if (_player) _player->playEffect(name);
}

void DeferredAudio::setEffectsVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_player) _player->setEffectsVolume(volume);
}

float DeferredAudio::effectsVolume() const { return _player ? _player->effectsVolume() : _volume; }

}  // namespace engine
