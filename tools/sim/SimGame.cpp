// Playing one simulated game on the real board rules.
#include "SimGame.h"

#include <memory>

#include "Classes/board/GameOverScene.h"
#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/store/SettingsStore.h"

namespace {

/// Game time run after each action: long enough for every pop-up chain and jump to finish.
constexpr double kSettle = 10.0;
/// Depot taps allowed between two confirmed actions.
constexpr int kFreeActionsPerTurn = 2;
/// Chest openings and depot taps in a row after which a game that confirms nothing is stuck.
constexpr int kMaxIdleActions = 64;

uint64_t splitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

const SimItems& itemsTable() {
    static SimItems items = [] {
        SimItems t;
        t.load();
        return t;
    }();
    return items;
}

}  // namespace

const char* gameEndName(GameEnd end) {
    switch (end) {
        case GameEnd::kMapEnded:
            return "ended";
        case GameEnd::kTurnLimit:
            return "turn-limit";
        case GameEnd::kStuck:
            return "stuck";
    }
    return "stuck";
}

uint64_t gameSeed(uint64_t runSeed, uint64_t index) { return splitMix(splitMix(runSeed) ^ index); }

void initSimulation(const std::string& dataDir) {
    engine::installNullBackend({480, 720});
    engine::FileUtils::setSearchPaths({dataDir, dataDir + "/images", dataDir + "/sounds"});
}

GameResult playGame(const GameSetup& setup) {
    engine::Random::setSource(std::make_unique<engine::SeededRandom>(setup.seed));
    // Presentation draws (cats' idle animations, the cloud) change nothing the rules see; a
    // seeded stream of its own spares a system call per draw and keeps a game's run repeatable.
    engine::LookRandom::setSource(std::make_unique<engine::SeededRandom>(splitMix(setup.seed ^ 0x100c)));
    engine::Clock::setSource(std::make_unique<engine::ManualClock>(1'700'000'000.0));
    // The game saves after every turn; the simulator keeps nothing, so no database is written.
    engine::SettingsStore::setShared(engine::SettingsStore::openScratch());
    GameManager::resetForTests();
    const SimItems& items = itemsTable();

    auto scene = engine::Scene::create();
    auto& director = engine::Director::shared();
    director.runWithScene(scene);
    director.mainLoop(0);
    GameManager::shared()->setMapNumber(setup.map);
    auto board = GameScene::create();
    GameResult result;
    if (!board) {
        director.end();
        return result;
    }
    scene->addChild(board.get());
    // Nobody watches a simulated game: the villagers, who are only seen, stay at home.
    board->leaveVillagersOut();
    PlayerClass* player = GameManager::shared()->player();
    Strategy strategy(setup.strategy, items, splitMix(setup.seed ^ 0x5151));

    // The buildings the results count are those of the last map save before the final turn.
    int freeLeft = kFreeActionsPerTurn;
    int idle = 0;
    result.end = GameEnd::kTurnLimit;
    while (!board->_mapEndedHere) {
        if (result.turns >= setup.turnLimit) break;
        auto action = strategy.choose(*board, freeLeft > 0);
        if (!action || idle >= kMaxIdleActions) {
            result.end = GameEnd::kStuck;
            break;
        }
        engine::Point p{float(action->x), float(action->y)};
        switch (action->kind) {
            case SimAction::Kind::kConfirm:
                board->cleanDemo();
                board->putUnit(p);
                if (board->putUnit(p)) {
                    board->finishTurn();
                    ++result.turns;
                    freeLeft = kFreeActionsPerTurn;
                    idle = 0;
                } else {
                    ++idle;
                }
                break;
            case SimAction::Kind::kDepot:
                board->putUnit(p);
                --freeLeft;
                ++idle;
                break;
            case SimAction::Kind::kChest:
                // The coins button of the chest's bubble.
                board->_chestMode = 1;
                board->putUnit(p);
                board->_chestMode = 0;
                ++idle;
                break;
        }
        director.mainLoop(kSettle);
    }
    if (board->_mapEndedHere) result.end = GameEnd::kMapEnded;
    result.score = player->score;
    result.level = GameScene::levelOfScore(result.score);
    result.coins =
        ResultsFigures::of(setup.map, result.score, player->passedMoves, board->boardItems()).total;

    board = nullptr;
    scene = nullptr;
    director.end();
    GameManager::resetForTests();
    engine::SettingsStore::setShared(nullptr);
    return result;
}
