// Effects on SDL2_mixer with SDL's dummy audio driver: decoded once, played on free channels,
// a missing file logged once; the host's device opens after the first frame.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataPaths.h"
#include "engine/audio/DeferredAudio.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        engine::FileUtils::setSearchPaths(
            desktop::searchPathsFor(std::string(MEOWTOWN_SOURCE_DIR) + "/data"));
    }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(AudioTest, EffectsAreCachedAndAMissingOneIsLoggedOnce) {
    engine::LogCapture log;
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.preloadEffect("se_click1.ogg");
    EXPECT_EQ(audio.cachedCount(), 1u);
    // More plays at once than there are channels: each still gets one.
    for (int i = 0; i < 20; ++i) audio.playEffect("se_click1.ogg");
    EXPECT_EQ(Mix_Playing(-1), 20);
    EXPECT_EQ(audio.cachedCount(), 1u) << "decoded once";

    audio.playEffect("no_such_effect.ogg");
    audio.playEffect("no_such_effect.ogg");
    audio.preloadEffect("no_such_effect.ogg");
    int missing = 0;
    for (const auto& line : log.lines()) missing += line.find("no_such_effect.ogg") != std::string::npos;
    EXPECT_EQ(missing, 1);

    audio.setEffectsVolume(3);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    audio.setEffectsVolume(0.25f);
    EXPECT_EQ(audio.effectsVolume(), 0.25f);
}

TEST_F(AudioTest, AnEffectPlayedWhilePreloadsRunStillPlays) {
    const char* effects[] = {"BG_Amb_1.ogg", "BG_Amb_2.ogg",    "BG_Amb_3.ogg", "BG_Amb_4.ogg",
                             "BG_Amb_5.ogg", "se_gameover.ogg", "fx_enter.ogg"};
    {
        engine::SdlAudio audio;
        ASSERT_TRUE(audio.isOpen());
        for (const char* fx : effects) audio.preloadEffect(fx);
        // The last preload is the least likely to be done: it plays all the same.
        audio.playEffect("fx_enter.ogg");
        EXPECT_EQ(Mix_Playing(-1), 1);
        EXPECT_EQ(audio.cachedCount(), std::size(effects));
    }
    // Leaving while preloads are still queued or running frees what they made.
    engine::SdlAudio audio;
    for (const char* fx : effects) audio.preloadEffect(fx);
}

// What a real player was asked, in order.
class Recording : public engine::AudioPlayer {
public:
    explicit Recording(std::vector<std::string>& calls) : _calls(calls) {}
    void preloadEffect(const std::string& name) override { _calls.push_back("preload " + name); }
    void playEffect(const std::string& name) override { _calls.push_back("play " + name); }
    void setEffectsVolume(float v) override { _volume = v; }
    float effectsVolume() const override { return _volume; }

private:
    std::vector<std::string>& _calls;
    float _volume = 1;
};

TEST(DeferredAudio, PreloadsWaitForTheDeviceAndAnEarlyEffectGoesFirst) {
    std::vector<std::string> calls;
    int made = 0;
    auto factory = [&]() -> std::unique_ptr<engine::AudioPlayer> {
        ++made;
        return std::make_unique<Recording>(calls);
    };
    {
        engine::DeferredAudio audio(factory);
        audio.preloadEffect("a.ogg");
        audio.preloadEffect("b.ogg");
        audio.preloadEffect("a.ogg");
        audio.setEffectsVolume(0.5f);
        EXPECT_EQ(made, 0) << "nothing opens before it is due";
        audio.open();
        audio.open();
        audio.preloadEffect("c.ogg");
        EXPECT_EQ(made, 1);
        EXPECT_EQ(calls, (std::vector<std::string>{"preload a.ogg", "preload b.ogg", "preload c.ogg"}));
        EXPECT_EQ(audio.effectsVolume(), 0.5f) << "the volume set before the device carries over";
    }
    calls.clear();
    {
        // Played before the device was due: it opens, this effect is decoded and heard first.
        engine::DeferredAudio audio(factory);
        audio.preloadEffect("a.ogg");
        audio.preloadEffect("b.ogg");
        audio.playEffect("b.ogg");
        EXPECT_EQ(calls, (std::vector<std::string>{"play b.ogg", "preload a.ogg", "preload b.ogg"}));
    }
    // No sound to be had: silent, and the factory is not asked again at every effect.
    made = 0;
    engine::DeferredAudio none([&]() -> std::unique_ptr<engine::AudioPlayer> { return ++made, nullptr; });
    none.preloadEffect("a.ogg");
    none.playEffect("a.ogg");
    none.playEffect("a.ogg");
    none.open();
    EXPECT_EQ(made, 1);
    none.setEffectsVolume(2);
    EXPECT_EQ(none.effectsVolume(), 1.0f);
}

// The host's player: the device is closed until the first frame is out, and effects preloaded
// before then still decode, and play when played early.
TEST(HostAudio, TheDeviceOpensAfterTheFirstFrameAndEarlyEffectsPlay) {
    engine::FileUtils::setSearchPaths(desktop::searchPathsFor(std::string(MEOWTOWN_SOURCE_DIR) + "/data"));
    engine::HostOptions o;
    o.headless = true;
    std::string error;
    for (bool early : {false, true}) {
        auto host = engine::SdlHost::create(o, error);
        ASSERT_TRUE(host) << error;
        auto* audio = dynamic_cast<engine::DeferredAudio*>(&engine::Audio::shared());
        ASSERT_TRUE(audio);
        audio->preloadEffect("se_click1.ogg");
        audio->preloadEffect("fx_enter.ogg");
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "no device before the first frame";
        if (early) {
            audio->playEffect("fx_enter.ogg");
            EXPECT_EQ(Mix_Playing(-1), 1) << "an effect played before the device was due is heard";
        } else {
            host->afterFirstFrame();
            EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
        }
        auto* sdl = dynamic_cast<engine::SdlAudio*>(audio->player());
        ASSERT_TRUE(sdl && sdl->isOpen());
        EXPECT_EQ(sdl->cachedCount(), 2u) << "the preloads made before the device decoded";
        host.reset();
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the host closes the device";
    }
    engine::FileUtils::setSearchPaths({});
}

}  // namespace
