#pragma once
/// The simulator's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Strategy.h"

struct SimOptions {
    int map = 1;
    int games = 100;
    StrategyKind strategy = StrategyKind::kGreedy;
    uint64_t seed = 1;
    int jobs = 0;  ///< 0: one per core
    int turns = 3000;
    std::string csv, json, chart;
    std::string data;  ///< the game's data folder
    bool help = false;
};

/// Reads the arguments (without the program name). On a bad argument returns nothing and puts
/// the message for the user in `error`.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args, std::string& error);

/// The text of `--help`.
const char* simUsage();
