/*
 * Plays effects through SDL_mixer, decoding preloads on up to two worker threads. A preload queues
 * a job and keeps its future in _pending; playing that name, asking for the cache's size or
 * destruction settles the future into _chunks or _failed. The mutex covers just the queue and the
 * stop flag; the other containers have no lock, so the public methods must be called from one
 * thread.
 */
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
/// Decoding threads for the preloads.
constexpr int kDecoders = 2;
}  // namespace

SdlAudio::SdlAudio() {
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
        log("no audio device, effects are silent: %s", Mix_GetError());
        return;
    }
    // Without a device this stays false, and preloads and plays return without decoding anything.
    _open = true;
    Mix_AllocateChannels(kChannels);
}

SdlAudio::~SdlAudio() {
    {
        // Preloads not yet begun are dropped; those under way finish and are freed below.
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        // A dropped job still gets a value because settleAll below waits on its future; settle
        // neither logs it nor records it as failed.
        for (Job& job : _queue) job.result.set_value({nullptr, "dropped"});
        _queue.clear();
    }
    _wake.notify_all();
    for (std::thread& t : _workers) t.join();
    settleAll();
    // Playback stops before the chunks it reads are freed, and they are freed before the mixer
    // closes.
    if (_open) Mix_HaltChannel(-1);
    for (auto& [name, c] : _chunks) Mix_FreeChunk(c);
    if (_open) Mix_CloseAudio();
    Mix_Quit();
}

SdlAudio::Decoded SdlAudio::decode(const std::string& name) {
    std::string path = FileUtils::fullPath(name);
    if (path.empty()) return {nullptr, "not found"};
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) return {nullptr, Mix_GetError()};
    return {c, {}};
}

void SdlAudio::settle(const std::string& name, std::shared_future<Decoded>& pending) {
    // Waits if the decode is still under way, so playing a name right after its preload can block
    // the caller.
    Decoded d = pending.get();
    if (d.chunk) {
        _chunks[name] = d.chunk;
    } else if (d.error != "dropped") {
        _failed.insert(name);
        log("missing sound: %s %s", name.c_str(), d.error.c_str());
    }
}

void SdlAudio::settleAll() {
    for (auto& [name, pending] : _pending) settle(name, pending);
    _pending.clear();
}

size_t SdlAudio::cachedCount() {
    settleAll();
    return _chunks.size();
}

size_t SdlAudio::cachedBytes() {
    settleAll();
    size_t bytes = 0;
    for (const auto& [name, c] : _chunks) bytes += c->alen;
    return bytes;
}

void SdlAudio::workerLoop() {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) {
                // Not one of SDL's threads: what SDL keeps for it (a failed decode's text) goes
                // with it.
                SDL_TLSCleanup();
                return;
            }
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        // Decoded outside the lock, so the other worker and the queueing thread are not held up.
        job.result.set_value(decode(job.name));
    }
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
    auto it = _chunks.find(name);
    if (it != _chunks.end()) return it->second;
    if (auto p = _pending.find(name); p != _pending.end()) {
        settle(name, p->second);
        _pending.erase(p);
        it = _chunks.find(name);
        if (it != _chunks.end()) return it->second;
    }
    // A name that failed before returns here, so its file is not looked up and logged again at
    // each play.
    if (!_open || _failed.count(name)) return nullptr;
    Decoded d = decode(name);
    if (!d.chunk) {
        _failed.insert(name);
        log("missing sound: %s %s", name.c_str(), d.error.c_str());
        return nullptr;
    }
    _chunks[name] = d.chunk;
    return d.chunk;
}

void SdlAudio::preloadEffect(const std::string& name) {
    if (!_open || _chunks.count(name) || _pending.count(name) || _failed.count(name)) return;
    Job job;
    job.name = name;
    // Must come before the job is moved into the queue, which carries the promise off to a worker.
    _pending.emplace(name, job.result.get_future().share());
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(std::move(job));
    }
    if (_workers.size() < kDecoders) _workers.emplace_back([this] { workerLoop(); });
    _wake.notify_one();
}

void SdlAudio::playEffect(const std::string& name) {
    Mix_Chunk* c = chunk(name);
    if (!c) return;
    // A volume of 0.5 gives 64 of the mixer's 128. It is set at each play, so a volume change
    // reaches an effect when it is next played.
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
