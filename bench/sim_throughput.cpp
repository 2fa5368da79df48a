// The balance simulator's throughput: confirmed turns per second of one core's time, each game
// on the real rules from a fresh profile (its set-up counted), for both players, against the
// goal of 50,000. bench/rules_turn.cpp has the confirmed turn alone, without the player's
// choice, the settling of the board or the game's set-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "SimGame.h"
#include "bench/RatioReporter.h"

namespace {

void playGames(benchmark::State& state, StrategyKind strategy) {
    initSimulation(MEOWTOWN_SOURCE_DIR "/data");
    int64_t turns = 0;
    uint64_t index = 0;
    for (auto _ : state) {
        GameSetup setup;
        setup.map = 1;
        setup.strategy = strategy;
        setup.seed = gameSeed(1, index++);
        GameResult r = playGame(setup);
        turns += r.turns;
        benchmark::DoNotOptimize(r);
    }
    state.counters["turns/s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}

void BM_SimGreedyGames(benchmark::State& state) { playGames(state, StrategyKind::kGreedy); }
BENCHMARK(BM_SimGreedyGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_SimRandomGames(benchmark::State& state) { playGames(state, StrategyKind::kRandom); }
BENCHMARK(BM_SimRandomGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

class TurnsReporter : public RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (!r.error_occurred)
                if (auto it = r.counters.find("turns/s"); it != r.counters.end())
                    rates[r.run_name.function_name] = it->second.value;
        RatioReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TurnsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_SimGreedyGames", "BM_SimRandomGames"})
        if (auto it = reporter.rates.find(name); it != reporter.rates.end())
            std::printf("simulator, %s: %.0f turns/s per core (goal >= 50000): %.2fx of the goal\n", name + 6,
                        it->second, it->second / 50000.0);
    benchmark::Shutdown();
    return 0;
}
