// Two headless runs of the binary as QA plays them: a visit to the lake goddess on map 5 with
// her wheel, and map 1 played to its end, its results closed and the end menu taken back to the
// world map.
#include <gtest/gtest.h>

#include <regex>

#include "TestSupport.h"

namespace {
using sdltest::readText;
using sdltest::run;
using sdltest::TempDir;
using sdltest::writeText;

// Plays two long scripts against the built program and checks them through the dumps and the log
// each run leaves. Seed and clock are fixed, so the timed waits in the scripts meet the same game
// each time. Each script dumps twice, once in the middle and once at the end, so that a passing
// state and the final one can be compared.
class EndScripts : public ::testing::Test {
protected:
    sdltest::RunResult play(const std::string& start, const std::string& script) {
        writeText(dir.file("run.txt"), script);
        return run(sdltest::binary() + " --headless --seed 11 --clock 1700000000 --start " + start +
                   " --data " + std::string(MEOWTOWN_SOURCE_DIR) + "/data --store " +
                   dir.file("saves/settings.db") + " --script " + dir.file("run.txt"));
    }
    // Reads the first entry with this key, as digits only. A missing key gives -1, which keeps it
    // apart from a real 0.
    static int number(const std::string& text, const std::string& key) {
        std::smatch m;
        if (!std::regex_search(text, m, std::regex("\"" + key + "\": (\\d+)"))) return -1;
        return std::stoi(m[1]);
    }
    TempDir dir;
};

}  // namespace

TEST_F(EndScripts, AGrassThrownInTheLakeAnsweredHonestlySpinsTheGoddesssWheel) {
    auto r = play("board:5",
                  "wait 1.2\nhand 1001\ncell 3 3\ncell 3 3\nwait 0.5\n"
                  "dump " +
                      dir.file("asked.json") +
                      "\n"
                      "button button_cgrass3.png\nwait 2.2\nbutton disk_start.png\nwait 1\n"
                      "button disk_stop.png\nwait 14\ndump " +
                      dir.file("gone.json") + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    std::string asked = readText(dir.file("asked.json"));
    EXPECT_NE(asked.find("\"GodnessDialog\""), std::string::npos) << asked.substr(0, 300);
    // The honest answer is given only after this dump, so the points are still 0 here.
    EXPECT_EQ(number(asked, "godnessPoint"), 0);
    std::string log = readText(dir.file("saves/meowtown.log"));
    // Which prize comes up and at what angle is left open; the log line only has to show that her
    // own wheel was rolled.
    EXPECT_TRUE(
        std::regex_search(log, std::regex("rolling: rolling_godness.plist prize \\d+ at \\d+ degrees")))
        << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    // her farewell, then nothing left over the board
    EXPECT_NE(log.find("godness: farewell"), std::string::npos);
    std::string gone = readText(dir.file("gone.json"));
    EXPECT_NE(gone.find("\"overlays\": []"), std::string::npos) << gone.substr(0, 300);
}

TEST_F(EndScripts, AFinishedMapPaysItsResultsAndTheEndMenuLeadsToTheWorldMap) {
    // Fills 34 of the 36 cells: (0,0) is the depot and takes no item, and (5,5) stays free for the
    // last move.
    std::string fill = "wait 1.2\n";
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (!(x == 0 && y == 0) && !(x == 5 && y == 5))
                fill += "put " + std::to_string(x) + " " + std::to_string(y) + " 3002\n";
    // Placing the held item on (5,5) takes the last free cell, which ends the map.
    auto r = play("board:1", fill +
                                 "hand 1012\ncell 5 5\ncell 5 5\nwait 3.2\n"
                                 "dump " +
                                 dir.file("results.json") +
                                 "\n"
                                 "button button_backm.png\nbutton button_backtobm.png\nwait 2\n"
                                 "dump " +
                                 dir.file("world.json") + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    std::string results = readText(dir.file("results.json"));
    EXPECT_NE(results.find("\"GameOverScene\""), std::string::npos) << results.substr(0, 300);
    EXPECT_EQ(number(results, "played"), 1);
    // a palace (20), the first level (1) and one year (1)
    EXPECT_EQ(number(results, "gold"), 350 + 22);
    std::string world = readText(dir.file("world.json"));
    EXPECT_NE(world.find("\"scene\": \"WorldScene\""), std::string::npos) << world.substr(0, 200);
    // Still 350 + 22: closing the results and leaving through the menu neither pays again nor
    // loses the reward.
    EXPECT_EQ(number(world, "gold"), 372);
    EXPECT_EQ(number(world, "played"), 1);
}
