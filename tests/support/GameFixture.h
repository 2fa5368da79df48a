#pragma once
// The game tests' common set-up: the null backend, and the services as the host installs them
// with the game's data folders, scripted random sources for the rules and for presentation (0
// until a test says otherwise), a manual clock and an in-memory settings store; a running
// scene; a fresh game manager for each test, and every service reset after it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Classes/shell/GameManager.h"
#include "Classes/shell/Services.h"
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
        ServiceSetup services;
        services.searchPaths = {MEOWTOWN_SOURCE_DIR "/data", MEOWTOWN_SOURCE_DIR "/data/images",
                                MEOWTOWN_SOURCE_DIR "/data/sounds"};
        services.rules = std::make_unique<engine::ScriptedRandom>(std::vector<uint32_t>{0});
        services.look = std::make_unique<engine::ScriptedRandom>(std::vector<uint32_t>{0});
        auto clock = std::make_unique<engine::ManualClock>(kStart);
        clock_ = clock.get();
        services.clock = std::move(clock);
        services.store = engine::SettingsStore::openInMemory();
        Services::install(std::move(services));
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
    }
    void TearDown() override {
        scene = nullptr;
        Services::reset();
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
};
