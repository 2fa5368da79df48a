#pragma once
// The game tests' common set-up: the null backend with the game's data folders, scripted
// random sources for the rules and for presentation (0 until a test says otherwise), a manual clock, an
// in-memory settings store and a running scene; a fresh game manager for each test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Classes/shell/GameManager.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/store/SettingsStore.h"

class GameFixture : public ::testing::Test {
protected:
    static constexpr double kStart = 1'700'000'000.0;

    void SetUp() override {
        audio = engine::installNullBackend({480, 720});
        engine::FileUtils::setSearchPaths({MEOWTOWN_SOURCE_DIR "/data", MEOWTOWN_SOURCE_DIR "/data/images",
                                           MEOWTOWN_SOURCE_DIR "/data/sounds"});
        _previousRandom =
            engine::Random::setSource(std::make_unique<engine::ScriptedRandom>(std::vector<uint32_t>{0}));
        _previousLook =
            engine::LookRandom::setSource(std::make_unique<engine::ScriptedRandom>(std::vector<uint32_t>{0}));
        auto clock = std::make_unique<engine::ManualClock>(kStart);
        clock_ = clock.get();
        _previousClock = engine::Clock::setSource(std::move(clock));
        engine::SettingsStore::setShared(engine::SettingsStore::openInMemory());
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::shared().end();
        GameManager::resetForTests();
        engine::SettingsStore::setShared(nullptr);
        engine::Random::setSource(std::move(_previousRandom));
        engine::LookRandom::setSource(std::move(_previousLook));
        engine::Clock::setSource(std::move(_previousClock));
    }

    engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
    /// The random numbers handed out from now on, in order (the last one repeats).
    void scriptRandom(std::vector<uint32_t> values) {
        engine::Random::setSource(std::make_unique<engine::ScriptedRandom>(std::move(values)));
    }
    /// The same for the presentation stream (cloud, idle animations, sound stems, hint line).
    void scriptLook(std::vector<uint32_t> values) {
        engine::LookRandom::setSource(std::make_unique<engine::ScriptedRandom>(std::move(values)));
    }
    /// The effect numbers requested since the last call.
    std::vector<int> fx() { return GameManager::shared()->takeRequestedEffects(); }

    engine::NullAudio* audio = nullptr;
    engine::ManualClock* clock_ = nullptr;
    engine::RefPtr<engine::Scene> scene;

private:
    std::unique_ptr<engine::RandomSource> _previousRandom;
    std::unique_ptr<engine::RandomSource> _previousLook;
    std::unique_ptr<engine::ClockSource> _previousClock;
};
