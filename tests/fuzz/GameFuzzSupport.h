#pragma once
// The game on the null backend for the fuzz targets: the real data, a seeded random source, a
// fixed clock and an in-memory store, set up afresh for each input.
#include <memory>

#include "Classes/board/GameScene.h"
#include "Classes/shell/GameManager.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/store/SettingsStore.h"

namespace fuzzgame {

inline void setUpOnce() {
    engine::installNullBackend({480, 720});
    engine::FileUtils::setSearchPaths({MEOWTOWN_SOURCE_DIR "/data", MEOWTOWN_SOURCE_DIR "/data/images",
                                       MEOWTOWN_SOURCE_DIR "/data/sounds"});
    engine::setLogSink([](std::string_view) {});  // the game talks a lot; the fuzzer needs none of it
}

/// A fresh game on `store` with a running scene; the board of `map` on it when map >= 0.
inline engine::RefPtr<engine::Scene> start(std::unique_ptr<engine::SettingsStore> store, int map) {
    engine::Random::setSource(std::make_unique<engine::SeededRandom>(7));
    engine::Clock::setSource(std::make_unique<engine::ManualClock>(1700000000));
    engine::SettingsStore::setShared(std::move(store));
    auto scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    engine::Director::shared().mainLoop(0);
    if (map >= 0) {
        GameManager::shared()->setMapNumber(map);
        if (auto board = GameScene::create()) scene->addChild(board.get());
    }
    return scene;
}

inline void frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Director::shared().mainLoop(1.0 / 60.0);
        engine::Clock::advance(1.0 / 60.0);
    }
}

inline void tearDown() {
    engine::Director::shared().end();
    GameManager::resetForTests();
    engine::SettingsStore::setShared(nullptr);
}

}  // namespace fuzzgame
