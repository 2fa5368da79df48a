#pragma once
/// Sound effects on SDL2_mixer: effects are decoded once into a cache and each play takes a
/// free mixing channel, so effects overlap. A file that is missing or cannot be decoded is
/// logged once and plays nothing. Without an audio device the player stays silent.
///
/// Preloads decode on worker threads, so start-up does not wait for them; an effect played
/// before its decode has finished waits for that one decode and plays. The device mixes in
/// mono: every effect is recorded in mono, and a mono chunk holds half the bytes.
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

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
    /// Effects decoded so far (waiting for the preloads still running).
    size_t cachedCount();
    /// Bytes of decoded sound held (waiting for the preloads still running).
    size_t cachedBytes();

private:
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;  ///< why it could not be decoded; empty when decoded
    };
    struct Job {
        std::string name;
        std::promise<Decoded> result;
    };
    Mix_Chunk* chunk(const std::string& name);
    /// Takes the result of a finished or running preload into the cache.
    void settle(const std::string& name, std::shared_future<Decoded>& pending);
    void settleAll();
    void workerLoop();
    static Decoded decode(const std::string& name);

    bool _open = false;
    float _volume = 1;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::set<std::string> _failed;

    // Preloads: the main thread queues names and waits on their futures; workers decode.
    std::unordered_map<std::string, std::shared_future<Decoded>> _pending;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _queue;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace engine
