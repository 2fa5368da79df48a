#pragma once
/// One simulated game: a fresh profile in an in-memory store, the board screen of a map on the
/// null backend with the game's data, and a strategy tapping it until the map ends, the turn
/// limit is reached or no action is left. Animations are run to their end after every action;
/// nothing waits on game time.
#include <cstdint>
#include <string>

#include "Strategy.h"

enum class GameEnd { kMapEnded, kTurnLimit, kStuck };
const char* gameEndName(GameEnd end);

struct GameSetup {
    int map = 1;
    StrategyKind strategy = StrategyKind::kGreedy;
    uint64_t seed = 1;  ///< the game's own seed (rules and player streams are drawn from it)
    int turnLimit = 3000;
};

struct GameResult {
    int turns = 0;  ///< confirmed actions
    int score = 0;
    int level = 0;  ///< settlement level 0..11 of the final score
    int coins = 0;  ///< what the results screen would pay
    GameEnd end = GameEnd::kStuck;
};

/// Sets up the null backend and the data folders once per process; `dataDir` holds the game's
/// data (its images and sounds folders beside the plists).
void initSimulation(const std::string& dataDir);

/// Plays one game. The same set-up always plays the same game.
GameResult playGame(const GameSetup& setup);

/// The seed of game `index` of a run seeded with `runSeed`.
uint64_t gameSeed(uint64_t runSeed, uint64_t index);
