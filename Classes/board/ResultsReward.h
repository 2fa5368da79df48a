#pragma once
/// The coins the results screen pays at the end of a map: the settlement level of the final
/// score, the placements made and the great buildings standing on the board, each turned into
/// coins (on map 8 every reward is a fifth, rounded up).
#include <array>

#include "engine/core/Value.h"

struct ResultsReward {
    int level = 0;  ///< settlement level 0..11 of the score
    int levelCoins = 0;
    int movesCoins = 0;
    /// Yurts, palaces, pyramids, towers of light and holy mountains on the board.
    std::array<int, 5> buildingCounts{};
    std::array<int, 5> buildingCoins{};
    int total = 0;
};

/// The reward of map `map` ending with `score` after `passedMoves` placements, counting the
/// buildings of `chessboard` (cell key to item number text; null counts none).
ResultsReward resultsReward(int map, int score, int passedMoves, const engine::Dict* chessboard);
