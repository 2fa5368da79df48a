// The balance simulator: its command line refuses what it cannot play, its games replay per
// seed whatever the number of workers, and a turn limit stops every game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Options.h"
#include "Pool.h"
#include "SimGame.h"

// POSIX leaves it to the program to declare this; runSim passes it on so the simulator inherits
// the test's environment.
extern char** environ;

namespace {

// The text in says is only a part of the expected message, so the wording around it may change
// without breaking the test.
struct BadLine {
    std::vector<std::string> args;
    const char* says;
};

TEST(SimOptions, RefusesWhatItCannotPlay) {
    const std::vector<std::string> good = {"--map", "1", "--games", "10", "--strategy", "greedy"};
    // Map 0 and 9 are whole numbers outside the known maps, while "2x" begins with a digit and
    // must still be refused, so a number has to be read to its end. The row ending in --seed has
    // an option with nothing after it.
    const BadLine bad[] = {
        {{"--map", "9", "--games", "10", "--strategy", "greedy"}, "unknown map \"9\""},
        {{"--map", "0", "--games", "10", "--strategy", "greedy"}, "unknown map \"0\""},
        {{"--map", "one", "--games", "10", "--strategy", "greedy"}, "unknown map \"one\""},
        {{"--map", "1", "--games", "10", "--strategy", "smart"}, "unknown strategy \"smart\""},
        {{"--map", "1", "--games", "ten", "--strategy", "random"}, "--games wants a whole number"},
        {{"--map", "1", "--games", "-3", "--strategy", "random"}, "--games wants a whole number"},
        {{"--map", "1", "--games", "5", "--strategy", "random", "--jobs", "2x"},
         "--jobs wants a whole number"},
        {{"--map", "1", "--games", "5", "--strategy", "random", "--turns", "0"},
         "--turns wants a whole number"},
        {{"--map", "1", "--games", "5", "--strategy", "random", "--seed"}, "--seed needs a value"},
        {{"--map", "1", "--strategy", "random"}, "are required"},
        {{"--map", "1", "--games", "5", "--strategy", "random", "--fast"}, "unknown option \"--fast\""},
    };
    // A good line is checked first; otherwise a parser that refused everything would pass the rows
    // below.
    std::string error;
    auto ok = parseSimOptions(good, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->map, 1);
    EXPECT_EQ(ok->games, 10);
    for (const BadLine& line : bad) {
        // Cleared for each row, so a message left by the row before cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(parseSimOptions(line.args, error)) << line.says;
        EXPECT_NE(error.find(line.says), std::string::npos) << error;
    }
}

// Runs the simulator as a child process with its output sent to a temporary file, then reads the
// file back and deletes it. Returns the exit code, or -1 if the program could not be started or
// did not exit normally.
int runSim(const std::vector<std::string>& args, std::string& output) {
    // Test cases run as processes side by side: each run writes a file of its own.
    static int runs = 0;
    // The process id keeps parallel test processes apart, and the counter keeps the runs within
    // one process apart.
    std::string out =
        ::testing::TempDir() + "sim-out-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + ".txt";
    std::vector<std::string> argv = {MEOWTOWN_BINARY_DIR "/meowtown-sim"};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers lead into the strings of argv, so argv must not change from here until the
    // spawn. The closing null marks the end of the list.
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The order matters: stdout is opened on the file first, then stderr is made a copy of it. The
    // other way round, stderr would follow the old stdout.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    // posix_spawn returns its error code directly, and takes a path without searching PATH.
    int rc = posix_spawn(&pid, raw[0], &files, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return -1;
    int status = 0;
    // Waiting before reading means the child has written all its output by the time the file is
    // opened.
    waitpid(pid, &status, 0);
    output.clear();
    if (FILE* f = std::fopen(out.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) output.append(buf, n);
        std::fclose(f);
    }
    std::remove(out.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SimProgram, BadInputExitsNonZeroWithAMessage) {
    std::string output;
    EXPECT_NE(runSim({"--map", "12", "--games", "3", "--strategy", "greedy"}, output), 0);
    // runSim's -1 is non-zero too, so it is this message that shows the program ran and refused
    // the map.
    EXPECT_NE(output.find("unknown map \"12\""), std::string::npos) << output;
    EXPECT_NE(runSim({"--map", "1", "--games", "3", "--strategy", "lucky"}, output), 0);
    EXPECT_NE(output.find("unknown strategy"), std::string::npos) << output;
}

TEST(SimProgram, PrintsTheSummaryOfItsGames) {
    std::string output;
    ASSERT_EQ(runSim({"--map", "1", "--games", "3", "--strategy", "random", "--jobs", "2"}, output), 0)
        << output;
    EXPECT_NE(output.find("map 1, random, 3 games"), std::string::npos) << output;
    EXPECT_NE(output.find("final score"), std::string::npos) << output;
}

class SimGames : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so all its games share one loading of the
    // data.
    static void SetUpTestSuite() { initSimulation(MEOWTOWN_SOURCE_DIR "/data"); }

    static std::vector<GameResult> play(int map, StrategyKind s, int games, int jobs, uint64_t seed,
                                        int turns) {
        std::vector<GameResult> results;
        // Each game's setup depends only on its index and the base seed, not on the worker that
        // plays it; that is what lets results match across job counts.
        auto specOf = [&](int i) {
            GameSetup setup;
            setup.map = map;
            setup.strategy = s;
            setup.seed = gameSeed(seed, static_cast<uint64_t>(i));
            setup.turnLimit = turns;
            return setup;
        };
        EXPECT_TRUE(runGames(games, jobs, specOf, nullptr, results));
        return results;
    }
    // Joins turns, score, coins and ending of each game in list order, so two lists match only if
    // the same games stand in the same places.
    static std::string signature(const std::vector<GameResult>& r) {
        std::string s;
        for (const GameResult& g : r)
            s += std::to_string(g.turns) + "/" + std::to_string(g.score) + "/" + std::to_string(g.coins) +
                 "/" + gameEndName(g.end) + " ";
        return s;
    }
};

TEST_F(SimGames, ReplayPerSeedWhateverTheJobCount) {
    for (StrategyKind s : {StrategyKind::kRandom, StrategyKind::kGreedy}) {
        auto one = play(1, s, 5, 1, 42, 3000);
        auto three = play(1, s, 5, 3, 42, 3000);
        EXPECT_EQ(signature(one), signature(three));
        // Seed 43 must give other games; without this check, a simulator that ignored its seed
        // would pass the comparison above.
        EXPECT_NE(signature(one), signature(play(1, s, 5, 2, 43, 3000)));
        for (const GameResult& g : one) {
            EXPECT_GT(g.turns, 0);
            EXPECT_GT(g.score, 0);
        }
    }
}

TEST_F(SimGames, TurnLimitStopsEveryGame) {
    for (int map : {1, 4, 5, 8}) {
        auto games = play(map, StrategyKind::kGreedy, 3, 3, 7, 6);
        for (const GameResult& g : games) {
            // Exactly 6 turns, so a game may neither run past the limit nor stop short of it.
            EXPECT_EQ(g.turns, 6) << "map " << map;
            EXPECT_EQ(g.end, GameEnd::kTurnLimit) << "map " << map;
        }
    }
}

TEST_F(SimGames, GamesPlayToTheEndOfTheMap) {
    // Without a limit that bites, a map fills up and ends; the results pay for it.
    for (const GameResult& g : play(1, StrategyKind::kRandom, 4, 2, 9, 100000)) {
        // The ending tells a map that filled up from a game cut off at 100000 turns.
        EXPECT_EQ(g.end, GameEnd::kMapEnded);
        EXPECT_GE(g.coins, 1);
    }
}

}  // namespace
