#pragma once
/// Runs the games of a simulation on worker processes. The board screen, the game manager and
/// the settings store are process-wide, so each worker is a process of its own; game i is
/// always played with the same seed, whichever worker plays it.
#include <functional>
#include <vector>

#include "SimGame.h"

/// Plays `games` games made by `specOf(index)` on `jobs` workers and gives the results by
/// index. `progress(done)` is called in this process as results come in. Returns false (and
/// the results so far) when a worker failed.
bool runGames(int games, int jobs, const std::function<GameSetup(int)>& specOf,
              const std::function<void(int)>& progress, std::vector<GameResult>& results);
