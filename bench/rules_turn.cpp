// One confirmed turn on a busy board: the preview tap, the confirming tap that places a grass
// and sets off a two-step chain, the touch handler's follow-up and the end-of-turn pass
// (cats, graves, ground, dealing, unlocks, end test).
//
// BM_ConfirmedTurn stops before the map save, whose cost is the store's and is measured by
// the profile benchmark; BM_ConfirmedTurnWithMapSave adds it (an in-memory store, so its
// flush writes no file) to show the whole turn.
//
// Between iterations (untimed) the board is put back and time is run on, so that pop-ups,
// ghosts and jumps finish and the board's child list does not grow.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "bench/RatioReporter.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/store/SettingsStore.h"

namespace {

// A busy map-1 board: a merge chain waiting at (2,2), two cat groups, graves, stones, a chest.
const char* const kBoard[6][6] = {
    {"D", "1001", "1004", "1002", "3001", "1006"}, {"1004", "0", "1001", "0", "2001", "2001"},
    {"1002", "1001", "0", "1002", "4001", "1008"}, {"1006", "1004", "1002", "0", "4001", "0"},
    {"3001", "0", "7001", "1006", "1004", "4001"}, {"1010", "1002", "0", "4002", "0", "1001"},
};

void resetBoard(GameScene& scene) {
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            Grid* g = scene.gridAt(x, y);
            if (g->type == 99) continue;
            g->clean();
            int id = std::atoi(kBoard[y][x]);
            if (id) scene.qaPutItem(x, y, id);
        }
    scene._storeCacheArray.clear();
    scene.qaSetHand(1001);
    scene.prepareData();
}

struct Bench {
    Bench() {
        engine::installNullBackend({480, 720});
        engine::FileUtils::setSearchPaths({MEOWTOWN_SOURCE_DIR "/data", MEOWTOWN_SOURCE_DIR "/data/images"});
        engine::Random::setSource(std::make_unique<engine::SeededRandom>(7));
        engine::SettingsStore::setShared(engine::SettingsStore::openInMemory());
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        GameManager::shared()->setMapNumber(1);
        board = GameScene::create();
        scene->addChild(board.get());
    }
    ~Bench() {
        board = nullptr;
        engine::Director::shared().end();
        GameManager::resetForTests();
        engine::SettingsStore::setShared(nullptr);
    }
    void prepare(benchmark::State& state) {
        state.PauseTiming();
        engine::Director::shared().mainLoop(5.0);
        resetBoard(*board);
        state.ResumeTiming();
    }
    bool taps() {
        board->putUnit({2, 2});
        return board->putUnit({2, 2});
    }
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<GameScene> board;
};

void BM_ConfirmedTurn(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        b.prepare(state);
        bool confirmed = b.taps();
        if (confirmed) {
            GameManager::shared()->playFx(104);
            b.board->addUsage("u1001", 1);
            b.board->prepareData();
            b.board->playRound();
        }
        benchmark::DoNotOptimize(confirmed);
    }
}
BENCHMARK(BM_ConfirmedTurn)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ConfirmedTurnWithMapSave(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        b.prepare(state);
        bool confirmed = b.taps();
        if (confirmed) b.board->finishTurn();
        benchmark::DoNotOptimize(confirmed);
    }
}
BENCHMARK(BM_ConfirmedTurnWithMapSave)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.ratio("BM_ConfirmedTurnWithMapSave", "BM_ConfirmedTurn",
                   "confirmed turn with its map save (in memory) / the turn alone", 0);
    if (auto it = reporter.seconds.find("BM_ConfirmedTurn"); it != reporter.seconds.end())
        std::printf("confirmed turn: %.1f us\n", it->second);
    benchmark::Shutdown();
    return 0;
}
