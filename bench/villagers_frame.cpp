// The cost of a frame of the board screen with its villagers: a board full of homes (map 7 has
// no depot, so all 36 cells are homes) with a villager out of every one of them, walking, and
// the same 36 villagers all startled at once by a roar, against the same screen on an empty
// board and on the same homes with nobody out. One iteration is one frame of 1/60 s (timers, per-frame
// update, actions, drawing through the null renderer). The ratios at the end are the villagers' share of a
// frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "Classes/board/GameScene.h"
#include "Classes/shell/GameManager.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr double kFrame = 1.0 / 60;

/// One frame as the window plays it: input-free logic, then drawing (here to the null renderer,
/// which still walks the scene and works out every sprite's transform).
void frame() {
    engine::Director::shared().mainLoop(kFrame);
    engine::Director::shared().drawScene();
}
// Homes of every kind, so that every picture and walk is among them.
constexpr int kHomes[] = {1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019};

struct Board {
    explicit Board(bool homes) {
        engine::installNullBackend({480, 720});
        engine::FileUtils::setSearchPaths({MEOWTOWN_SOURCE_DIR "/data", MEOWTOWN_SOURCE_DIR "/data/images"});
        engine::Random::setSource(std::make_unique<engine::SeededRandom>(7));
        engine::LookRandom::setSource(std::make_unique<engine::SeededRandom>(7));
        engine::SettingsStore::setShared(engine::SettingsStore::openInMemory());
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        GameManager::shared()->setMapNumber(7);
        board = GameScene::create();
        scene->addChild(board.get());
        engine::Director::shared().mainLoop(0);
        int i = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                board->gridAt(x, y)->clean();
                if (homes) board->qaPutItem(x, y, kHomes[i++ % std::size(kHomes)]);
            }
        board->drawGround();
    }
    ~Board() {
        board = nullptr;
        engine::Director::shared().end();
        GameManager::resetForTests();
        engine::SettingsStore::setShared(nullptr);
    }
    /// Runs time on until every home has its villager out and about (none running home).
    void fill() {
        for (int s = 0; s < 600 && !allOut(); ++s) run(1.0);
    }
    bool allOut() const {
        if (board->_characters.size() < 36) return false;
        for (const auto& [home, v] : board->_characters)
            if (v->actionStat > 1) return false;
        return true;
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            engine::Director::shared().mainLoop(kFrame);
    }
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<GameScene> board;
};

void BM_FrameEmptyBoard(benchmark::State& state) {
    Board b(false);
    b.run(2.0);
    for (auto _ : state) frame();
}
BENCHMARK(BM_FrameEmptyBoard)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same 36 homes with the villager timer stopped: what the villagers add, beyond the homes.
void BM_FrameHomesNobodyOut(benchmark::State& state) {
    Board b(true);
    b.board->unschedule("updateCharacter");
    b.run(2.0);
    for (auto _ : state) frame();
}
BENCHMARK(BM_FrameHomesNobodyOut)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Frame36VillagersWalking(benchmark::State& state) {
    Board b(true);
    b.fill();
    for (auto _ : state) {
        frame();
        if (b.board->_characters.size() < 30) {
            state.PauseTiming();
            b.fill();
            state.ResumeTiming();
        }
    }
    state.counters["villagers"] = static_cast<double>(b.board->_characters.size());
}
BENCHMARK(BM_Frame36VillagersWalking)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The roar and the first second of running that follows it, 60 frames an iteration, reported
// per frame; between iterations (untimed) the villagers come out again.
void BM_Frame36VillagersRoared(benchmark::State& state) {
    Board b(true);
    size_t startled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.fill();
        startled = b.board->_characters.size();
        state.ResumeTiming();
        b.board->screamAllCharacters();
        for (int i = 0; i < 60; ++i) frame();
    }
    state.counters["villagers"] = static_cast<double>(startled);
}
BENCHMARK(BM_Frame36VillagersRoared)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (!r.error_occurred && r.iterations > 0) seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The medians of the repetitions (a shared machine is noisy).
    auto time = [&](const std::string& name) {
        for (const auto& [run, seconds] : reporter.seconds)
            if (run.rfind(name + "/", 0) == 0 && run.ends_with("_median")) return seconds;
        return 0.0;
    };
    // Times are in each benchmark's unit: microseconds a frame, milliseconds for 60 frames.
    double empty = time("BM_FrameEmptyBoard");
    double homes = time("BM_FrameHomesNobodyOut");
    double walking = time("BM_Frame36VillagersWalking");
    double roared = time("BM_Frame36VillagersRoared") * 1000 / 60;
    if (empty > 0) {
        std::printf("frame with 36 villagers walking / empty board: %.2fx (%.1f us against %.1f us)\n",
                    walking / empty, walking, empty);
        std::printf(
            "frame with 36 villagers roared at / empty board: %.2fx (%.1f us a frame; budget 16667 us)\n",
            roared / empty, roared);
        if (homes > 0)
            std::printf("frame with 36 villagers walking / the same homes with nobody out: %.2fx (%.1f us)\n",
                        walking / homes, homes);
    }
    benchmark::Shutdown();
    return 0;
}
