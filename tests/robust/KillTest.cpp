// The game killed with SIGKILL at random moments of play, again and again on the same save:
// after each kill the save holds exactly one state the game wrote whole (the last one it began,
// or the one before when that write did not finish), never a mix and never nothing, and the
// next run plays on from it.
#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "tests/robust/RunSupport.h"

namespace {

constexpr const char* kWriting = "settings store: writing ";

/// The fingerprints of the states a run began to write, in order, from its log.
std::vector<uint64_t> statesBegun(const std::string& log) {
    std::vector<uint64_t> out;
    for (const std::string& line : robust::linesWith(log, kWriting)) {
        auto at = line.find("state ");
        if (at != std::string::npos) out.push_back(std::stoull(line.substr(at + 6), nullptr, 16));
    }
    return out;
}

/// Waits until the log shows the first write of this run (so kills land in play, not only in
/// start-up), or the program ends, or two minutes pass.
void waitForFirstWrite(robust::Child& child, const std::string& logPath) {
    auto stop = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (child.running() && std::chrono::steady_clock::now() < stop) {
        if (robust::readText(logPath).find(kWriting) != std::string::npos) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(KillTest, EveryKillLeavesOneWholeSaveAndPlayGoesOn) {
    const int trials = robust::sizeFromEnvironment("MEOWTOWN_KILL_TRIALS", 50);
    robust::TempDir dir;
    const std::string store = dir.file("settings.db"), log = dir.file("meowtown.log");
    std::mt19937 rng(std::random_device{}());
    const unsigned runSeed = rng();
    SCOPED_TRACE("harness seed " + std::to_string(runSeed));
    rng.seed(runSeed);
    const char* starts[] = {"title",   "world",   "board:1", "board:2", "board:3", "board:4",
                            "board:5", "board:6", "board:7", "board:8", "board:0"};

    uint64_t before = 0;  // the empty store
    int killed = 0, killedInPlay = 0, finishedAlone = 0;
    for (int t = 0; t < trials; ++t) {
        SCOPED_TRACE("trial " + std::to_string(t));
        std::string script = dir.file("play.txt");
        robust::writeText(script, robust::randomPlay(rng, 3000));
        std::filesystem::remove(log);
        std::string start = starts[rng() % std::size(starts)];
        robust::Child child({"--headless", "--start", start, "--seed", std::to_string(rng()), "--clock",
                             std::to_string(1700000000 + t * 3600), "--store", store, "--script", script},
                            dir.file("out.txt"));
        ASSERT_GT(child.pid(), 0);
        // One kill in ten lands anywhere in start-up; the rest after play has begun saving.
        if (rng() % 10 != 0) waitForFirstWrite(child, log);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 200000));
        bool wasKilled = child.killNow();
        if (wasKilled) {
            ++killed;
        } else {
            ++finishedAlone;
            ASSERT_EQ(child.exitStatus(), 0) << robust::readText(dir.file("out.txt"));
        }

        std::vector<uint64_t> begun = statesBegun(robust::readText(log));
        if (wasKilled && !begun.empty()) ++killedInPlay;
        auto saved = engine::SettingsStore::open(store);
        ASSERT_FALSE(saved->report().recovered) << saved->report().message;
        uint64_t now = saved->digest();
        // The last write begun either finished or left the state before it.
        uint64_t last = begun.empty() ? before : begun.back();
        uint64_t previous = begun.size() >= 2 ? begun[begun.size() - 2] : before;
        ASSERT_TRUE(now == last || now == previous)
            << "the save holds a state no write of this run left whole (" << begun.size()
            << " writes begun)\n"
            << robust::readText(log);
        if (before != 0) {
            ASSERT_NE(now, 0u) << "a saved profile vanished";
        }
        if (now != 0) {
            ASSERT_TRUE(saved->getBoolForKey("isInited")) << "the save lacks the profile";
        }
        before = now;
    }

    // Play goes on from the last save: a full run on it finishes and saves.
    std::string script = dir.file("play.txt");
    robust::writeText(script, robust::randomPlay(rng, 30));
    auto end = robust::runToEnd({"--headless", "--start", "board:1", "--seed", "1", "--store", store,
                                 "--script", script, "--dump-state", dir.file("end.json")},
                                dir.file("out.txt"));
    ASSERT_EQ(end.status, 0) << end.output;
    EXPECT_NE(robust::readText(dir.file("end.json")).find("\"scene\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(store + ".corrupt-1700000000"));
    std::printf("kill harness: %d trials, %d killed (%d of them after saving began), %d finished alone\n",
                trials, killed, killedInPlay, finishedAlone);
    EXPECT_GT(killedInPlay, trials / 2) << "too few kills landed in play to show anything";
}

}  // namespace
