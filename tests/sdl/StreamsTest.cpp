// What is shown never changes what happens: the same taps on a seeded game give the same boards
// however long the player lingers between them, while the cloud, the cats' idle animations and
// the hint line keep drawing from their own stream in the meantime.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {
using sdltest::readText;
using sdltest::run;
using sdltest::TempDir;
using sdltest::writeText;

// Everything from the item in hand to the profile: hand, queue, board and the map's figures.
std::string playedState(const std::string& dump) {
    auto from = dump.find("\"hand\"");
    auto to = dump.find("\"effects\"");
    return from == std::string::npos ? std::string() : dump.substr(from, to - from);
}

std::string playWithPauses(TempDir& dir, const std::string& name, const std::string& pause) {
    std::string script = "wait 0.5\n";
    for (int c = 1; c <= 4; ++c)  // the rainy map's open 4 x 4 middle
        for (int r = 1; r <= 4; ++r) {
            std::string cell = "cell " + std::to_string(c) + " " + std::to_string(r) + "\n";
            script += cell + cell + "wait " + pause + "\n";
        }
    script += "dump " + dir.file(name + ".json") + "\n";
    writeText(dir.file(name + ".txt"), script);
    auto r = run(sdltest::binary() + " --headless --seed 11 --clock 1700000000 --start board:3 --data " +
                 sdltest::dataFolderIn(dir) + " --store " + dir.file(name + "/settings.db") + " --script " +
                 dir.file(name + ".txt"));
    EXPECT_EQ(r.status, 0) << r.output;
    return playedState(readText(dir.file(name + ".json")));
}

TEST(StreamsTest, LingeringBetweenTapsLeavesTheSeededGameAlone) {
    TempDir dir;
    std::string brisk = playWithPauses(dir, "brisk", "2");
    std::string slow = playWithPauses(dir, "slow", "13");
    ASSERT_NE(brisk.find("\"score\": "), std::string::npos);
    EXPECT_EQ(brisk.find("\"score\": 0,"), std::string::npos) << "the taps played turns";
    EXPECT_EQ(brisk, slow);
}
}  // namespace
