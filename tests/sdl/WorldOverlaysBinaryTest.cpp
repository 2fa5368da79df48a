// The world map's dial, settings and about screens driven through the binary as QA drives them:
// a free spin and its payment, a spin earned through the desktop host's video, the sound switch
// kept across runs, and the ways between settings and about by button and by key.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "TestSupport.h"

namespace {
using sdltest::readText;
using sdltest::run;
using sdltest::TempDir;
using sdltest::writeText;

// The new player's notice comes first on a fresh save; a player closes it.
const std::string kPastTheNotice = "wait 0.5\nbutton notice_later.png\nbutton notice_ok.png\nwait 0.2\n";

class WorldOverlaysBinaryTest : public ::testing::Test {
protected:
    sdltest::RunResult runScript(const std::string& script) {
        writeText(dir.file("run.txt"), script);
        return run(sdltest::binary() + " --headless --start world --clock 1700000000 --seed 7 --data " +
                   sdltest::dataFolderIn(dir) + " --store " + dir.file("saves/settings.db") + " --script " +
                   dir.file("run.txt"));
    }
    std::string dumpTo(const std::string& name) { return "dump " + dir.file(name) + "\n"; }
    std::string dumped(const std::string& name) { return readText(dir.file(name)); }
    static long field(const std::string& dump, const std::string& key) {
        std::smatch m;
        if (!std::regex_search(dump, m, std::regex("\"" + key + "\": (-?[0-9]+)"))) return -999999;
        return std::stol(m[1]);
    }
    static std::string overlays(const std::string& dump) {
        std::smatch m;
        if (!std::regex_search(dump, m, std::regex("\"overlays\": (\\[[^\\]]*\\])"))) return "?";
        // Compact, whatever the dump's layout (no class name holds a space).
        std::string compact;
        for (char c : m[1].str())
            if (c != ' ' && c != '\n') compact += c;
        return compact;
    }
    TempDir dir;
};

TEST_F(WorldOverlaysBinaryTest, FreeSpinPaysAndAVideoEarnsTheNextOne) {
    const std::string spin = "button disk_start.png\nwait 1\nbutton disk_stop.png\nwait 10\n";
    auto r = runScript(kPastTheNotice + "button button_j.png\nwait 1.2\n" + dumpTo("open.json") + spin +
                       dumpTo("free.json") + "button bt_cj.png\nwait 4.5\n" + dumpTo("video.json") + spin +
                       dumpTo("earned.json") + "key back\nwait 0.2\n" + dumpTo("closed.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const std::set<long> prizes = {20, 30, 50, 60, 100, 200};

    std::string open = dumped("open.json");
    EXPECT_NE(overlays(open).find("\"DialLayer\""), std::string::npos) << overlays(open);
    long gold = field(open, "gold");

    std::string free = dumped("free.json");
    EXPECT_TRUE(prizes.count(field(free, "gold") - gold)) << "paid " << field(free, "gold") - gold;
    EXPECT_GE(field(free, "raffleTS"), 1700000000) << "the free spin was used";
    EXPECT_EQ(field(free, "raffleTimes"), 0);

    std::string video = dumped("video.json");
    EXPECT_EQ(field(video, "raffleTimes"), 1) << "the watched video earned a spin";
    EXPECT_EQ(field(video, "cjTimes"), 9);

    std::string earned = dumped("earned.json");
    EXPECT_EQ(field(earned, "raffleTimes"), 0);
    EXPECT_TRUE(prizes.count(field(earned, "gold") - field(video, "gold")))
        << "paid " << field(earned, "gold") - field(video, "gold");

    EXPECT_EQ(overlays(dumped("closed.json")), "[]");
}

TEST_F(WorldOverlaysBinaryTest, SoundSwitchAboutAndBackByButtonAndKey) {
    auto r = runScript(kPastTheNotice + "button setup.png\nbutton button_echoon.png\nwait 0.2\n" +
                       dumpTo("off.json") + "button button_about.png\nwait 0.2\n" + dumpTo("about.json") +
                       "button button_backlong.png\nwait 0.2\n" + dumpTo("setup.json") +
                       "button button_about.png\nkey back\nwait 0.2\n" + dumpTo("aboutBack.json") +
                       "key back\nwait 0.2\n" + dumpTo("closed.json") + "key menu\nwait 0.2\n" +
                       dumpTo("menu.json") + "key menu\nwait 0.2\n" + dumpTo("menuClosed.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(dumped("off.json").find("\"isFxON\": false"), std::string::npos);
    EXPECT_EQ(overlays(dumped("about.json")), "[{\"class\":\"AboutLayer\",\"tag\":7}]");
    EXPECT_EQ(overlays(dumped("setup.json")), "[{\"class\":\"SetupLayer\",\"tag\":6}]");
    EXPECT_EQ(overlays(dumped("aboutBack.json")), "[{\"class\":\"SetupLayer\",\"tag\":6}]");
    EXPECT_EQ(overlays(dumped("closed.json")), "[]");
    EXPECT_EQ(overlays(dumped("menu.json")), "[{\"class\":\"SetupLayer\",\"tag\":6}]");
    EXPECT_EQ(overlays(dumped("menuClosed.json")), "[]");

    // The next run remembers the switch: the settings open showing it off, and it turns on.
    auto again =
        runScript("wait 0.3\nbutton setup.png\nbutton button_echooff.png\nwait 0.2\n" + dumpTo("on.json"));
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_NE(dumped("on.json").find("\"isFxON\": true"), std::string::npos);
}

}  // namespace
