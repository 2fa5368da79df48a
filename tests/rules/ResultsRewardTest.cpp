// The coins of the results screen: level, placements and great buildings, and map 8's fifth.
#include <gtest/gtest.h>

#include "Classes/board/ResultsReward.h"

namespace {

// Compares resultsReward with hand-worked coins for level, moves and great buildings, first from a
// table of cases without a board and then from a small saved board.
struct Case {
    int map, score, moves;
    int levelCoins, movesCoins;
};

// Moves round up: 11 moves on map 8 make 2, whose fifth, 0.4, still pays 1.
TEST(ResultsReward, LevelAndPlacementCoins) {
    const Case cases[] = {
        {1, 0, 0, 0, 0},
        {1, 20000, 1, 1, 1},
        {1, 20001, 10, 10, 1},
        {1, 5000001, 999, 250, 100},
        {1, 300001, 1000, 40, 100},
        {1, 1, 1001, 1, 101},
        {1, 1, 1020, 1, 101},
        {1, 1, 1021, 1, 102},
        {8, 1, 11, 1, 1},
        {8, 20001, 100, 2, 2},
        {8, 5000001, 999, 50, 20},
    };
    for (const Case& c : cases) {
        // Without a saved board no building is counted, so the total is just level plus moves.
        ResultsReward r = resultsReward(c.map, c.score, c.moves, nullptr);
        EXPECT_EQ(r.levelCoins, c.levelCoins) << "map " << c.map << " score " << c.score;
        EXPECT_EQ(r.movesCoins, c.movesCoins) << "map " << c.map << " moves " << c.moves;
        EXPECT_EQ(r.total, c.levelCoins + c.movesCoins);
    }
}

// The saved board maps cell keys to item numbers held as text. 1010 and 1011 share row 0 at 5
// each, 1019 pays 1500 in row 4, and 1009 and 99 add nothing.
TEST(ResultsReward, CountsTheGreatBuildingsOfTheSavedBoard) {
    auto board = engine::Dict::create();
    board->set("{0,0}", "1010");
    board->set("{1,0}", "1010");
    board->set("{2,0}", "1011");
    board->set("{3,0}", "1019");
    board->set("{4,0}", "1009");
    board->set("{5,0}", "99");
    ResultsReward r = resultsReward(1, 0, 0, board.get());
    EXPECT_EQ(r.buildingCounts[0], 3);
    EXPECT_EQ(r.buildingCoins[0], 15);
    EXPECT_EQ(r.buildingCounts[4], 1);
    EXPECT_EQ(r.buildingCoins[4], 1500);
    EXPECT_EQ(r.total, 1515);
    // Map 8 pays a fifth of each row, rounded up: 15 -> 3, 1500 -> 300.
    EXPECT_EQ(resultsReward(8, 0, 0, board.get()).total, 303);
}

}  // namespace
