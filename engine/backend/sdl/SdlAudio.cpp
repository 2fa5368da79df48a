#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 16;
constexpr int kMaxChannels = 64;
}  // namespace

SdlAudio::SdlAudio() {
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("no audio device, effects are silent: %s", Mix_GetError());
        return;
    }
    _open = true;
    Mix_AllocateChannels(kChannels);
}

SdlAudio::~SdlAudio() {
    if (_open) Mix_HaltChannel(-1);
    for (auto& [name, c] : _chunks) Mix_FreeChunk(c);
    if (_open) Mix_CloseAudio();
    Mix_Quit();
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
    auto it = _chunks.find(name);
    if (it != _chunks.end()) return it->second;
    if (!_open || _failed.count(name)) return nullptr;
    std::string path = FileUtils::fullPath(name);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!c) {
        _failed.insert(name);
        log("missing sound: %s%s%s", name.c_str(), path.empty() ? "" : " ",
            path.empty() ? "" : Mix_GetError());
        return nullptr;
    }
    _chunks[name] = c;
    return c;
}

void SdlAudio::preloadEffect(const std::string& name) { chunk(name); }

void SdlAudio::playEffect(const std::string& name) {
    Mix_Chunk* c = chunk(name);
    if (!c) return;
    Mix_VolumeChunk(c, static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(-1, c, 0) < 0) {
        // Every channel busy: make room for one more rather than drop the effect.
        int n = Mix_AllocateChannels(-1);
        if (n >= kMaxChannels) return;
        Mix_AllocateChannels(n + 1);
        Mix_PlayChannel(-1, c, 0);
    }
}

void SdlAudio::setEffectsVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
