// Effects on SDL2_mixer with SDL's dummy audio driver: decoded once, played on free channels,
// a missing file logged once.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "DataPaths.h"
#include "engine/backend/sdl/SdlAudio.h"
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

}  // namespace
