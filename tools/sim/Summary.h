#pragma once
/// What a run of games reached, and its outputs: the table, one CSV row per game, the JSON
/// summary.
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "SimGame.h"

struct Quartiles {
    double min = 0, q1 = 0, median = 0, q3 = 0, max = 0, mean = 0;
};
/// Quartiles by linear interpolation between the closest ranks.
Quartiles quartilesOf(std::vector<double> values);

struct SimSummary {
    int map = 1;
    StrategyKind strategy = StrategyKind::kGreedy;
    int games = 0;
    int jobs = 1;
    int64_t turns = 0;
    double seconds = 0;
    std::array<int, 12> levels{};  ///< games ending at each settlement level
    std::array<int, 3> ends{};     ///< by GameEnd
    Quartiles score, turnsPerGame, coins;

    double turnsPerSecond() const { return seconds > 0 ? static_cast<double>(turns) / seconds : 0; }
    double turnsPerSecondPerCore() const { return jobs > 0 ? turnsPerSecond() / jobs : 0; }
};

SimSummary summarize(int map, StrategyKind strategy, int jobs, double seconds,
                     const std::vector<GameResult>& results);

void writeTable(std::ostream& out, const SimSummary& s);
void writeCsv(std::ostream& out, const SimSummary& s, const std::vector<GameResult>& results,
              const std::vector<uint64_t>& seeds);
void writeJson(std::ostream& out, const SimSummary& s);
